#pragma once
// The bitmap utilities of the skin system in one include: loading skin images, regions from bitmaps and their
// nine-grid scaling, alpha, pixel copies, grey copies and grayed drawing.

#include "imaging/win/BitmapPixels.h"
#include "imaging/win/BitmapRegions.h"
#include "imaging/win/GrayedDrawing.h"
#include "imaging/win/ImageLoading.h"
