#include "packaging/QtIconRenderer.h"

#include "foundation/QtText.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>

bool RenderIconWithQt(const std::string& source, const IconRendering& rendering)
{
    QImageReader reader(ToQt(source));
    reader.setDecideFormatFromContent(true);
    const QImage picture = reader.read();
    if (picture.isNull() || rendering.canvas <= 0 || rendering.picture <= 0)
        return false;
    const QImage scaled = picture.scaled(rendering.picture, rendering.picture, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage canvas(rendering.canvas, rendering.canvas, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage((rendering.canvas - scaled.width()) / 2, (rendering.canvas - scaled.height()) / 2, scaled);
    painter.end();
    return canvas.save(ToQt(rendering.target), "PNG");
}
