#include "tsinfo/memo_font.h"

#include <QFontDatabase>
#include <QList>
#include <QStringList>

#include <array>

namespace vudodu::gui {
namespace {

const QString kPreferredFamily = QStringLiteral("Arial Unicode MS");

constexpr std::array kGuideScripts = {
    QFontDatabase::Latin,  QFontDatabase::Cyrillic, QFontDatabase::Greek,
    QFontDatabase::Arabic, QFontDatabase::Hebrew,   QFontDatabase::Thai,
    QFontDatabase::Korean, QFontDatabase::SimplifiedChinese, QFontDatabase::TraditionalChinese,
};

QString BestGuideFamily() {
    const QStringList families = QFontDatabase::families();
    if (families.contains(kPreferredFamily)) return kPreferredFamily;
    QString best;
    int bestCount = 1;  // a font of Latin text alone is no better than the default
    for (const QString& family : families) {
        const int count = GuideScriptsCovered(family);
        if (count > bestCount) {
            best = family;
            bestCount = count;
        }
    }
    return best;
}

}  // namespace

int GuideScriptsCovered(const QString& family) {
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
    int count = 0;
    for (const QFontDatabase::WritingSystem script : kGuideScripts) count += systems.contains(script) ? 1 : 0;
    return count;
}

QFont GuideTextFont(int pixelSize) {
    const QString family = BestGuideFamily();
    QFont font = family.isEmpty() ? QFont() : QFont(family);
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace vudodu::gui
