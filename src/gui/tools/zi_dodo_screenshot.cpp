// vudodu-screenshot --window zi-dodo [--epg] [--fast-epg] OUT.png FILE: the
// ZI-Dodo window after a whole scan of FILE, opened from the main window as
// a user opens it, with the guide collected (--epg) or found by the fast
// search (--fast-epg).
#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdio>

#include "qt/qt_text.h"
#include "mainwindow/main_form.h"
#include "tools/zi_dodo_screenshot.h"
#include "tsinfo/ts_info_form.h"

namespace vudodu::gui {
namespace {

void Click(QWidget* window, const char* name) {
    if (auto* button = window->findChild<QAbstractButton*>(QLatin1String(name))) button->click();
}

}  // namespace

int ZiDodoScreenshot(const QStringList& arguments, const std::function<void(QWidget* window)>& beforeScan) {
    QStringList positional;
    bool epg = false;
    bool fastEpg = false;
    for (const QString& argument : arguments) {
        if (argument == QStringLiteral("--epg")) epg = true;
        else if (argument == QStringLiteral("--fast-epg")) fastEpg = true;
        else positional << argument;
    }
    if (positional.size() != 2) {
        std::fprintf(stderr, "usage: vudodu-screenshot --window zi-dodo [--epg] [--fast-epg] OUT.png FILE\n");
        return 2;
    }
    QTemporaryDir settingsDir;
    const std::string folder = ToUtf8(settingsDir.path());
    TMainForm form({{folder + "/vudodu.ini", folder + "/VUDodu.conf"}, folder + "/vudodu",
                    {"vudodu", ToUtf8(positional[1])}});
    form.show();
    QApplication::processEvents();
    Click(&form, "TSInfoButton");
    auto* window = form.findChild<TTSInfoForm*>();
    if (!window) {
        std::fprintf(stderr, "vudodu-screenshot: no recording to scan in %s\n", ToUtf8(positional[1]).c_str());
        return 1;
    }
    if (epg) Click(window, "ShowEPGButton");
    if (fastEpg) Click(window, "FastEPGSearch");
    if (beforeScan) beforeScan(window);
    QEventLoop scanned;
    QObject::connect(window, &TTSInfoForm::ScanFinished, &scanned, &QEventLoop::quit);
    Click(window, "RefreshButton");
    if (window->Scanning()) scanned.exec();
    QApplication::processEvents();
    if (!window->grab().save(positional[0])) {
        std::fprintf(stderr, "vudodu-screenshot: cannot write %s\n", ToUtf8(positional[0]).c_str());
        return 1;
    }
    return 0;
}

}  // namespace vudodu::gui
