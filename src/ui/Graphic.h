#pragma once
// TGraphic: the abstract picture kind that pictures hold and canvases draw: bitmaps, icons, and the image-file
// classes that register themselves with TPicture. A graphic knows its size, whether it is empty or transparent,
// draws itself into a rectangle of a canvas, and reads and writes its file format; stored forms keep it through
// ReadData and WriteData.

#include <string>

#include "rtl/Persistent.h"
#include "rtl/Stream.h"
#include "ui/Geometry.h"

namespace lx {

class TCanvas;

class TGraphic : public TPersistent {
    LX_CLASS(TGraphic, TPersistent)
public:
    TGraphic() = default;

    virtual bool Empty() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetWidth(int value) = 0;
    virtual void SetHeight(int value) = 0;
    virtual void SetSize(int width, int height);

    // Whether drawing leaves some pixels of the destination showing.
    virtual bool Transparent() const { return transparent_; }
    virtual void SetTransparent(bool value);
    // Set by every change, cleared by whoever saves the graphic.
    bool Modified() const { return modified_; }
    void SetModified(bool value) { modified_ = value; }

    // The file format, from the stream's position to its end, or from the start of a file.
    virtual void LoadFromStream(TStream& stream) = 0;
    virtual void SaveToStream(TStream& stream) const = 0;
    virtual void LoadFromFile(const std::u16string& fileName);
    virtual void SaveToFile(const std::u16string& fileName) const;

    // The graphic's part of a picture's stored data; by default the file format as written by SaveToStream.
    virtual void ReadData(TStream& stream) { LoadFromStream(stream); }
    virtual void WriteData(TStream& stream) const { SaveToStream(stream); }
    // Same class and the same stored data.
    virtual bool Equals(const TGraphic& other) const;

    // Told after every change of the picture.
    TNotifyEvent OnChange;

protected:
    friend class TCanvas;
    // Draws the graphic stretched into the rectangle; called by TCanvas::Draw and StretchDraw.
    virtual void Draw(TCanvas& canvas, const TRect& rect) = 0;
    // Marks the graphic modified and tells OnChange.
    virtual void Changed();

private:
    bool transparent_ = false;
    bool modified_ = false;
};

}  // namespace lx
