#include "mainwindow/navigator_glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace vudodu::gui {
namespace {

using filelist::NavigatorButton;

constexpr int kSize = 16;

void Triangle(QPainter& painter, double tipX, double baseX) {
    painter.drawPolygon(QPolygonF{{QPointF(tipX, 8), QPointF(baseX, 3), QPointF(baseX, 13)}});
}

void Paint(QPainter& painter, NavigatorButton button) {
    switch (button) {
        case NavigatorButton::First:
            painter.drawRect(QRectF(4, 3, 2, 10));
            Triangle(painter, 7, 12);
            break;
        case NavigatorButton::Prior: Triangle(painter, 5, 10); break;
        case NavigatorButton::Next: Triangle(painter, 11, 6); break;
        case NavigatorButton::Last:
            Triangle(painter, 9, 4);
            painter.drawRect(QRectF(10, 3, 2, 10));
            break;
        case NavigatorButton::Refresh: {
            QPainterPath arc;
            arc.arcMoveTo(QRectF(3, 3, 10, 10), 60);
            arc.arcTo(QRectF(3, 3, 10, 10), 60, 270);
            painter.strokePath(arc, QPen(painter.brush().color(), 1.8));
            painter.drawPolygon(QPolygonF{{QPointF(9, 1.5), QPointF(13.5, 3.5), QPointF(9.5, 7)}});
            break;
        }
        default: break;
    }
}

QPixmap Glyph(NavigatorButton button, const QColor& colour) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    Paint(painter, button);
    return pixmap;
}

}  // namespace

QIcon NavigatorGlyph(NavigatorButton button) {
    QIcon icon;
    icon.addPixmap(Glyph(button, QColor(0x20, 0x20, 0x20)), QIcon::Normal);
    icon.addPixmap(Glyph(button, QColor(0xA0, 0xA0, 0xA0)), QIcon::Disabled);
    return icon;
}

}  // namespace vudodu::gui
