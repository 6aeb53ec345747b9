// vudodu: the main window of KV Info. "vudodu [+1] FILE|FOLDER ..."; while
// the program runs, a second start hands its files over and ends, unless
// its first parameter is "+1".
#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "app/single_instance.h"
#include "app/translations.h"
#include "filelist/command_line.h"
#include "mainwindow/main_form.h"
#include "platform/settings_files.h"
#include "qt/qt_text.h"
#include "settings/settings_model.h"

namespace {

using namespace vudodu;

// The parameters as absolute paths: the first instance that receives them
// may run in another folder.
QStringList AbsoluteArguments(const QStringList& arguments) {
    QStringList absolute;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const bool keep = i == 0 || argument.isEmpty() || argument == QLatin1String(filelist::kKeepInstance.data());
        absolute << (keep ? argument : QFileInfo(argument).absoluteFilePath());
    }
    return absolute;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vudodu"));
    QApplication::setApplicationDisplayName(QStringLiteral("KV Info"));
    gui::InstallGermanQtTexts(application);

    const QStringList arguments = AbsoluteArguments(QApplication::arguments());
    const std::vector<std::string> utf8Arguments = gui::ToUtf8(arguments);
    std::vector<std::u16string> tokens;
    for (const QString& argument : arguments) tokens.push_back(gui::ToUtf16(argument));
    // A name no command line can carry is not handed over: this program
    // then shows it itself.
    const std::u16string commandLine = filelist::JoinCommandLine(tokens).value_or(std::u16string());

    gui::SingleInstance instance;
    const gui::SingleInstance::StartResult start = instance.Start(commandLine);
    if (start.InstanceFound && start.Answer != 0 && !filelist::StaysAfterHandOver(utf8Arguments)) return 0;

    std::string programPath = platform::ProgramPath();
    if (programPath.empty()) programPath = gui::ToUtf8(QApplication::applicationFilePath());
    gui::TMainForm form({settings::PlacesFor(programPath), programPath, utf8Arguments});
    if (instance.IsFirst())
        instance.SetReceiver([&form](const std::u16string& text) { return form.ReceiveCommandLine(text); });
    form.show();
    const int result = QApplication::exec();
    instance.Stop();
    return result;
}
