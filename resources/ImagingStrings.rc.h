// Identifiers of the imaging layer's texts in the string table (resources/ImagingStrings.rc), shared by the
// resource script and the code that loads them.
#pragma once

#define LX_IDS_JPEG_IMAGE_FILE 64000
#define LX_IDS_PORTABLE_NETWORK_GRAPHICS 64001
#define LX_IDS_GIF_IMAGE_FILE 64002
#define LX_IDS_TIFF_IMAGE_FILE 64003
#define LX_IDS_CHANGE_IMAGE_SIZE 64004
