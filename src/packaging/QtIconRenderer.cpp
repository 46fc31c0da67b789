#include "packaging/QtIconRenderer.h"

#include "foundation/QtText.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// How far a colour must stand from the backdrop to count fully as the subject.
constexpr double kSubjectDistance = 96.0;

// The colour around the subject: the mean of the edge pixels, when the edge is mostly opaque.
std::optional<QColor> Backdrop(const QImage& image)
{
    double red = 0, green = 0, blue = 0, alpha = 0;
    int count = 0;
    const auto add = [&](int x, int y) {
        const QColor colour = image.pixelColor(x, y);
        red += colour.red();
        green += colour.green();
        blue += colour.blue();
        alpha += colour.alpha();
        ++count;
    };
    for (int x = 0; x < image.width(); ++x) {
        add(x, 0);
        add(x, image.height() - 1);
    }
    for (int y = 1; y + 1 < image.height(); ++y) {
        add(0, y);
        add(image.width() - 1, y);
    }
    if (count == 0 || alpha / count < 128)
        return std::nullopt;
    return QColor(static_cast<int>(red / count), static_cast<int>(green / count), static_cast<int>(blue / count));
}

// The subject in white on transparency: a themed launcher tints the alpha, so a picture on an
// opaque square must not become a white square. The subject is what stands out from the backdrop
// (or, on a transparent edge, what is opaque).
QImage Silhouette(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const std::optional<QColor> backdrop = Backdrop(image);
    QImage silhouette(image.size(), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            double weight = 1.0;
            if (backdrop) {
                const double distance = std::hypot(colour.red() - backdrop->red(), colour.green() - backdrop->green(),
                                                   colour.blue() - backdrop->blue());
                weight = std::min(distance / kSubjectDistance, 1.0);
            }
            silhouette.setPixelColor(x, y, QColor(255, 255, 255, static_cast<int>(colour.alpha() * weight)));
        }
    }
    return silhouette;
}

}

bool RenderIconWithQt(const std::string& source, const IconRendering& rendering)
{
    QImageReader reader(ToQt(source));
    reader.setDecideFormatFromContent(true);
    const QImage picture = reader.read();
    if (picture.isNull() || rendering.canvas <= 0 || rendering.picture <= 0)
        return false;
    QImage scaled = picture.scaled(rendering.picture, rendering.picture, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (rendering.silhouette)
        scaled = Silhouette(scaled);
    QImage canvas(rendering.canvas, rendering.canvas, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage((rendering.canvas - scaled.width()) / 2, (rendering.canvas - scaled.height()) / 2, scaled);
    painter.end();
    return canvas.save(ToQt(rendering.target), "PNG");
}
