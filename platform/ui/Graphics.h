#pragma once
// Pictures of the file formats the library reads: a graphic holds one decoded picture of its format
// and writes it back in that format; TPicture holds a copy of one graphic for a picture control;
// TBitmap32 is the 32-bit picture of TImage32.
#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>

#include "platform/core/Exceptions.h"

class QIODevice;

// Data that the graphic's format cannot read, or a picture that cannot be written.
class EInvalidGraphic : public platform::Exception {
public:
    using Exception::Exception;
};

class TGraphic {
public:
    virtual ~TGraphic() = default;
    virtual QString ClassName() const = 0;
    virtual std::unique_ptr<TGraphic> Clone() const = 0;

    // Reads a whole file of the format. Data it cannot read raises EInvalidGraphic and leaves the
    // graphic as it was.
    virtual void LoadFromBytes(const QByteArray& data) = 0;
    // The rest of the stream, from its position.
    void LoadFromStream(QIODevice& stream);
    // Files larger than the picture allocation limit are refused before they are read.
    void LoadFromFile(const QString& fileName);
    // The picture as a file of the format.
    virtual QByteArray SaveToBytes() const = 0;
    void SaveToStream(QIODevice& stream) const;
    // Written whole or not at all.
    void SaveToFile(const QString& fileName) const;

    // Takes the other graphic's picture (a JPEG assigned from a bitmap is compressed when saved).
    virtual void Assign(const TGraphic& source) { image_ = source.image_; }

    bool Empty() const { return image_.isNull(); }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    const QImage& Image() const { return image_; }
    void SetImage(const QImage& image) { image_ = image; }

protected:
    // Reads the data with Qt's reader of the format, within its allocation limit.
    void ReadWithQt(const QByteArray& data, const char* format);
    QByteArray WriteWithQt(const char* format) const;

    QImage image_;
};

// Windows bitmap files (.bmp).
class TBitmap : public TGraphic {
public:
    QString ClassName() const override { return QStringLiteral("TBitmap"); }
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TBitmap>(*this); }
    void LoadFromBytes(const QByteArray& data) override { ReadWithQt(data, "bmp"); }
    QByteArray SaveToBytes() const override { return WriteWithQt("bmp"); }
};

// JPEG files, through libjpeg. Zero bytes read as an empty picture without an error: there is no
// header to read.
class TJPEGImage : public TGraphic {
public:
    QString ClassName() const override { return QStringLiteral("TJPEGImage"); }
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TJPEGImage>(*this); }
    void LoadFromBytes(const QByteArray& data) override;
    QByteArray SaveToBytes() const override;
    int CompressionQuality = 90;
};

// GIF files: the first frame. This system reads GIF pictures but does not write them.
class TJvGIFImage : public TGraphic {
public:
    QString ClassName() const override { return QStringLiteral("TJvGIFImage"); }
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TJvGIFImage>(*this); }
    void LoadFromBytes(const QByteArray& data) override { ReadWithQt(data, "gif"); }
    QByteArray SaveToBytes() const override;
};

// Windows icon files (.ico): the first picture.
class TIcon : public TGraphic {
public:
    QString ClassName() const override { return QStringLiteral("TIcon"); }
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TIcon>(*this); }
    void LoadFromBytes(const QByteArray& data) override;
    QByteArray SaveToBytes() const override { return WriteWithQt("ico"); }
};

// Windows metafiles (.wmf, .emf) are drawing commands of the Windows graphics interface, which this
// system does not have: reading one always fails.
class TMetafile : public TGraphic {
public:
    QString ClassName() const override { return QStringLiteral("TMetafile"); }
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TMetafile>(*this); }
    void LoadFromBytes(const QByteArray& data) override;
    QByteArray SaveToBytes() const override;
};

// PNG files.
class TPngImage : public TGraphic {
public:
    QString ClassName() const override { return QStringLiteral("TPngImage"); }
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TPngImage>(*this); }
    void LoadFromBytes(const QByteArray& data) override { ReadWithQt(data, "png"); }
    QByteArray SaveToBytes() const override { return WriteWithQt("png"); }
};

// The picture of a picture control: its own copy of one graphic, or none.
class TPicture {
public:
    TPicture() = default;
    TPicture(const TPicture& other) : graphic_(other.graphic_ ? other.graphic_->Clone() : nullptr) {}
    TPicture& operator=(const TPicture& other)
    {
        Assign(other);
        return *this;
    }

    TGraphic* Graphic() const { return graphic_.get(); }
    // Keeps a copy of the graphic; nullptr empties the picture.
    void SetGraphic(const TGraphic* graphic);
    void Assign(const TPicture& other) { SetGraphic(other.Graphic()); }
    bool Empty() const { return !graphic_ || graphic_->Empty(); }
    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }

    // Called after every change (the control repaints).
    std::function<void()> OnChange;

private:
    std::unique_ptr<TGraphic> graphic_;
};

// The 32-bit picture of TImage32.
class TBitmap32 {
public:
    bool Empty() const { return image_.isNull(); }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    const QImage& Image() const { return image_; }
    void Assign(const TGraphic& graphic) { SetImage(graphic.Image()); }
    void Assign(const TBitmap32& other) { SetImage(other.image_); }
    void SetImage(const QImage& image);
    // Drops the picture: the bitmap is empty.
    void Delete() { SetImage(QImage()); }

    std::function<void()> OnChange;

private:
    QImage image_;
};
