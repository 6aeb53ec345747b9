#include "teletext/page_fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace vudodu::gui {
namespace {

constexpr int kHexPixels = 8;
constexpr int kMaxStretch = 4000;

// The faces of the page on Windows, each used where it is installed: the
// rich-text control's Courier New, Cambria for the reference layout's
// mathematical symbols (Arial Unicode MS or Lucida Sans Unicode where a
// symbol is missing from it), Arial for the lira sign.
QStringList WindowsFamilies(FontFace face) {
    switch (face) {
        case FontFace::Text: return {QStringLiteral("Courier New")};
        case FontFace::Symbol:
            return {QStringLiteral("Cambria"), QStringLiteral("Arial Unicode MS"), QStringLiteral("Lucida Sans Unicode")};
        case FontFace::Narrow: return {QStringLiteral("Arial")};
    }
    return {};
}

// The free faces of the same kind, for the systems without them.
QStringList FreeFamilies(FontFace face) {
    switch (face) {
        case FontFace::Text: return {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("FreeMono")};
        case FontFace::Symbol: return {QStringLiteral("DejaVu Sans"), QStringLiteral("FreeSerif")};
        case FontFace::Narrow: return {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    }
    return {};
}

QStringList Families(FontFace face) {
    static const QStringList installed = QFontDatabase::families();
    return PageFontFamilies(face, installed);
}

quint64 Key(FontFace face, QSize size) {
    return static_cast<quint64>(face) << 48 | static_cast<quint64>(static_cast<quint16>(size.width())) << 16 |
           static_cast<quint16>(size.height());
}

}  // namespace

QStringList PageFontFamilies(FontFace face, const QStringList& installed) {
    QStringList families;
    for (const QString& family : WindowsFamilies(face))
        if (installed.contains(family)) families << family;
    return families + FreeFamilies(face);
}

PageFonts::PageFonts(bool antialias) : antialias_(antialias) {}

QFont PageFonts::Base(FontFace face) const {
    QFont font;
    font.setFamilies(Families(face));
    font.setStyleHint(face == FontFace::Text ? QFont::Monospace : QFont::SansSerif,
                      antialias_ ? QFont::PreferAntialias : QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

const FittedFont& PageFonts::Fitted(FontFace face, QSize size) {
    const quint64 key = Key(face, size);
    const auto found = fitted_.constFind(key);
    if (found != fitted_.constEnd()) return *found;
    QFont font = Base(face);
    const int height = std::max(1, size.height());
    font.setPixelSize(height);
    const QFontMetricsF probe(font);
    const int pixels = std::max(1, static_cast<int>(std::lround(height * height / (probe.ascent() + probe.descent()))));
    font.setPixelSize(pixels);
    const QFontMetricsF natural(font);
    const qreal advance = natural.horizontalAdvance(QLatin1Char('M'));
    const int stretch = std::clamp(static_cast<int>(std::lround(100.0 * size.width() / advance)), 1, kMaxStretch);
    font.setStretch(stretch);
    const QFontMetricsF metrics(font);
    return *fitted_.insert(key, {font, metrics.ascent(), metrics.horizontalAdvance(QLatin1Char('M'))});
}

QFont PageFonts::HexFont() const {
    QFont font = Base(FontFace::Text);
    font.setPixelSize(kHexPixels);
    return font;
}

}  // namespace vudodu::gui
