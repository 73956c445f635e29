#include "preview/RasterFile.h"

#include <cstring>

#include <QImage>
#include <QSaveFile>
#include <QString>

namespace tellurin {

namespace {

QImage ToImage(const Raster& raster) {
  QImage image(Raster::kSize, Raster::kSize, QImage::Format_RGB888);
  if (image.isNull()) return image;
  const std::uint8_t* data = raster.bytes().data();
  // Scan lines may be padded, so copy row by row.
  for (int y = 0; y < Raster::kSize; ++y)
    std::memcpy(image.scanLine(y), data + static_cast<std::size_t>(y) * Raster::kRowBytes, Raster::kRowBytes);
  return image;
}

// The file's own error text, or the fallback when it has none.
std::string Reason(const QSaveFile& file, const char* fallback) {
  const QString text = file.errorString();
  return file.error() != QFileDevice::NoError && !text.isEmpty() ? text.toStdString() : std::string(fallback);
}

}  // namespace

FileResult WriteRasterImage(const Raster& raster, const std::string& path, ImageFormat format) {
  const QImage image = ToImage(raster);
  if (image.isNull()) return FileResult::failure("Not enough memory for the picture");

  // The picture goes into a temporary file beside the target and replaces it
  // only once it is complete; on any failure the temporary file is removed.
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly)) return FileResult::failure(Reason(file, "Cannot create the file"));

  const char* kind = format == ImageFormat::Png ? "PNG" : "BMP";
  if (!image.save(&file, kind)) {
    std::string reason = Reason(file, "Cannot write the picture");
    file.cancelWriting();
    return FileResult::failure(reason);
  }
  if (!file.commit()) return FileResult::failure(Reason(file, "Cannot finish the file"));
  return FileResult::success();
}

}  // namespace tellurin
