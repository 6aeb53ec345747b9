#include "teletextviewer/subtitle_save_action.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>
#include <QThread>

#include <atomic>
#include <chrono>
#include <memory>

#include "dialogs/recording_file_dialog.h"
#include "platform/files.h"
#include "qt/message_box.h"
#include "qt/qt_text.h"
#include "recinfo/input_recordings.h"
#include "settings/dialog_templates.h"
#include "streaminfo/subtitle_recording.h"
#include "teletext/page_numbers.h"
#include "tsinfo/ts_info_form.h"

namespace vudodu::gui {
namespace {

const QString kCaption = QStringLiteral("Untertitel speichern unter");

struct SubtitleTarget {
    QString File;
    teletext::SubtitleFormat Format = teletext::SubtitleFormat::Srt;
};

// The file type decides the format; a name without an extension gets the type's.
SubtitleTarget ChooseSubtitleFile(QWidget* parent, const std::string& storeFile) {
    RememberedFileDialog setup;
    setup.ObjectName = QStringLiteral("SubtitleSaveDialog");
    setup.Title = kCaption;
    setup.Filter = "SubRip (*.srt)|*.srt|WebVTT (*.vtt)|*.vtt|";
    setup.Place = &settings::kSubtitleTemplate;
    setup.Save = true;
    std::int32_t filter = 1;
    const QStringList files = ChooseRememberedFiles(parent, storeFile, setup, &filter);
    if (files.isEmpty()) return {};
    const bool vtt = filter == 2;
    SubtitleTarget target{files.front(), vtt ? teletext::SubtitleFormat::WebVtt : teletext::SubtitleFormat::Srt};
    if (QFileInfo(target.File).suffix().isEmpty()) target.File += vtt ? QStringLiteral(".vtt") : QStringLiteral(".srt");
    return target;
}

// Runs the scan on a thread of its own; the progress dialog's cancel ends it
// after the current block. False when it was cancelled.
bool ScanWithProgress(QWidget* parent, streaminfo::SubtitleRecording& recording, const std::string& file,
                      std::error_code& error, bool& scanned) {
    QProgressDialog progress(QStringLiteral("Untertitel werden gesucht …"), QStringLiteral("Abbrechen"), 0, 1, parent);
    progress.setObjectName(QStringLiteral("SubtitleProgress"));
    progress.setWindowTitle(kCaption);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    progress.setMinimumWidth(360);
    auto last = std::make_shared<std::chrono::steady_clock::time_point>();
    recording.Session().OnProgress = [&progress, last](std::uint64_t position, std::uint64_t maximum) {
        const auto now = std::chrono::steady_clock::now();
        if (now - *last < std::chrono::milliseconds(50)) return;
        *last = now;
        QMetaObject::invokeMethod(&progress, [&progress, position, maximum] {
            progress.setMaximum(static_cast<int>(maximum));
            progress.setValue(static_cast<int>(position));
        }, Qt::QueuedConnection);
    };
    std::unique_ptr<QThread> thread(QThread::create([&] { scanned = recording.Scan(file, error); }));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, [&recording] { recording.Session().RequestAbort(); });
    thread->start();
    loop.exec();
    thread->wait();
    recording.Session().OnProgress = nullptr;
    return !progress.wasCanceled();
}

void Report(QWidget* parent, MessageLevel level, const QString& text) {
    ShowMessage(parent, kCaption, {level, ToUtf16(text)});
}

}  // namespace

bool SaveSubtitlesOfRecording(TTSInfoForm& window, std::optional<std::uint16_t> page) {
    const SubtitleTarget target = ChooseSubtitleFile(&window, window.Places().StoreFile);
    if (target.File.isEmpty()) return false;
    // Checked before the scan: the subtitles never replace a file of the recording.
    const platform::ProtectedInputs inputs(recinfo::RecordingInputFiles(std::vector{window.RecordingFile()}));
    if (!OutputIsFree(&window, kCaption, inputs.Files(), target.File)) return false;

    streaminfo::SubtitleRequest request;
    request.Pid = window.Decoder().Pids().SelectedPid();
    request.Page = page;
    request.Format = target.Format;
    request.Options = window.ViewerOptions();
    streaminfo::SubtitleRecording recording(request);
    std::error_code error;
    bool scanned = false;
    const QString recordingFile = FromUtf8(window.RecordingFile());
    if (!ScanWithProgress(&window, recording, window.RecordingFile(), error, scanned)) return false;
    if (error) {
        Report(&window, MessageLevel::Error, recordingFile + u'\n' + FromUtf8(platform::ErrorText(error)));
        return false;
    }
    if (!scanned || recording.Pid() == teletext::TeletextPidSelection::kNone || !recording.Page()) {
        Report(&window, MessageLevel::Information, QStringLiteral("Die Aufnahme enthält keine Untertitel."));
        return false;
    }
    // An empty file would replace what the target held with nothing.
    if (recording.Subtitles().CuesOf(*recording.Page()).empty()) {
        Report(&window, MessageLevel::Information,
               QStringLiteral("Seite %1 enthält keine Untertitel. Es wurde keine Datei geschrieben.")
                   .arg(FromUtf8(teletext::PageNumberText(*recording.Page()))));
        return false;
    }
    const std::string text = recording.FileText();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (platform::WriteWholeFile(ToUtf8(target.File), std::span(bytes, text.size()), error)) return true;
    Report(&window, MessageLevel::Error, target.File + QStringLiteral(": ") + FromUtf8(platform::ErrorText(error)));
    return false;
}

}  // namespace vudodu::gui
