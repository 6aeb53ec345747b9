// vudodu-screenshot OUT.png [FILE...]: renders the main window, showing the
// first of the files, into a PNG without a display (QT_QPA_PLATFORM=offscreen).
// With --teletext it draws one teletext page of a recording instead.
// vudodu-screenshot --settings OUT.png renders the settings window.
// With --teletext it draws one teletext page of a recording instead, with
// --window zi-dodo the ZI-Dodo window after a scan, with --window teletext
// the same window following the subtitles.
// Settings come from a fresh temporary place, so the picture is the same on
// every machine. The README's screenshot is made with it.
#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdio>

#include "app/translations.h"
#include "mainwindow/main_form.h"
#include "qt/qt_text.h"
#include "teletext/teletext_image.h"
#include "tools/zi_dodo_screenshot.h"

namespace vudodu::gui {
int SettingsScreenshot(const QString& out);
}

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    vudodu::gui::InstallGermanQtTexts(application);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 2 && arguments[1] == QStringLiteral("--window") && arguments[2] == QStringLiteral("zi-dodo"))
        return vudodu::gui::ZiDodoScreenshot(arguments.mid(3));
    if (arguments.size() > 2 && arguments[1] == QStringLiteral("--window") && arguments[2] == QStringLiteral("teletext"))
        return vudodu::gui::TeletextViewerScreenshot(arguments.mid(3));
    if (arguments.contains(QStringLiteral("--teletext"))) return vudodu::gui::RunTeletextImage(arguments.mid(1));
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: vudodu-screenshot OUT.png [FILE...]\n");
        return 2;
    }
    if (arguments[1] == QLatin1String("--settings") && arguments.size() == 3)
        return vudodu::gui::SettingsScreenshot(arguments[2]);
    QTemporaryDir settingsDir;
    std::vector<std::string> commandLine = {"vudodu"};
    for (qsizetype i = 2; i < arguments.size(); ++i) commandLine.push_back(vudodu::gui::ToUtf8(arguments[i]));
    const std::string folder = vudodu::gui::ToUtf8(settingsDir.path());
    vudodu::gui::TMainForm form({{folder + "/vudodu.ini", folder + "/VUDodu.conf"}, folder + "/vudodu", commandLine});
    form.show();
    QApplication::processEvents();
    if (!form.grab().save(arguments[1])) {
        std::fprintf(stderr, "vudodu-screenshot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
