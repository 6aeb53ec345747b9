// Runs the window tests offscreen, in a home and runtime folder of their own,
// so that nothing reads or changes the settings or the running program of
// the user who starts them.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/translations.h"

namespace vudodu::gui::testing {
int RunMainFormTests(int argc, char** argv);
int RunSingleInstanceTests(int argc, char** argv);
int RunOpenDialogTests(int argc, char** argv);
int RunTSInfoFormTests(int argc, char** argv);
int RunTeletextPageViewTests(int argc, char** argv);
int RunTeletextViewerTests(int argc, char** argv);
int RunSettingsFormTests(int argc, char** argv);
int RunMainCommandsTests(int argc, char** argv);
int RunMainWindowCareTests(int argc, char** argv);
int RunExportCommandsTests(int argc, char** argv);
int RunTeletextMenusExportTests(int argc, char** argv);
}  // namespace vudodu::gui::testing

int main(int argc, char** argv) {
    // Offscreen only when the caller chose no platform, so a run can still be watched on screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid()) return 1;
    const QString runtime = home.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    // Qt expects the runtime folder to be usable only by its owner and warns otherwise.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    // Unset, so the configuration folder falls under the temporary home.
    qunsetenv("XDG_CONFIG_HOME");

    // Created only after the variables are set, since the platform and the standard paths are
    // chosen as the application starts.
    QApplication application(argc, argv);
    vudodu::gui::InstallGermanQtTexts(application);
    // Every runner runs whatever an earlier one reported, and any failure makes the exit code 1.
    int failed = 0;
    failed += vudodu::gui::testing::RunMainFormTests(argc, argv);
    failed += vudodu::gui::testing::RunSingleInstanceTests(argc, argv);
    failed += vudodu::gui::testing::RunOpenDialogTests(argc, argv);
    failed += vudodu::gui::testing::RunTSInfoFormTests(argc, argv);
    failed += vudodu::gui::testing::RunTeletextPageViewTests(argc, argv);
    failed += vudodu::gui::testing::RunTeletextViewerTests(argc, argv);
    failed += vudodu::gui::testing::RunSettingsFormTests(argc, argv);
    failed += vudodu::gui::testing::RunMainCommandsTests(argc, argv);
    failed += vudodu::gui::testing::RunMainWindowCareTests(argc, argv);
    failed += vudodu::gui::testing::RunExportCommandsTests(argc, argv);
    failed += vudodu::gui::testing::RunTeletextMenusExportTests(argc, argv);
    return failed == 0 ? 0 : 1;
}
