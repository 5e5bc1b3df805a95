// Version resource shared by the program and the utilities library; each defines LX_FILE_DESCRIPTION and
// LX_ORIGINAL_FILENAME before including this file.
#include <winver.h>

#define LX_VERSION_NUMBERS 1,0,0,0
#define LX_VERSION_TEXT "1.0.0.0"

VS_VERSION_INFO VERSIONINFO
FILEVERSION LX_VERSION_NUMBERS
PRODUCTVERSION LX_VERSION_NUMBERS
FILEFLAGSMASK 0x3fL
FILEFLAGS 0x0L
FILEOS VOS_NT_WINDOWS32
FILETYPE LX_FILE_TYPE
FILESUBTYPE 0x0L
BEGIN
  BLOCK "StringFileInfo"
  BEGIN
    BLOCK "040904b0"
    BEGIN
      VALUE "FileDescription", LX_FILE_DESCRIPTION
      VALUE "FileVersion", LX_VERSION_TEXT
      VALUE "InternalName", LX_ORIGINAL_FILENAME
      VALUE "OriginalFilename", LX_ORIGINAL_FILENAME
      VALUE "ProductName", "Error Report"
      VALUE "ProductVersion", LX_VERSION_TEXT
    END
  END
  BLOCK "VarFileInfo"
  BEGIN
    VALUE "Translation", 0x409, 1200
  END
END
