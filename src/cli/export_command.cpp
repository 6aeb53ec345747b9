// vudodu-cli export: the worksheet of recordings as an .xlsx workbook, or
// their EPG report, as the main window's "E&xport" writes them.
#include <cstdio>
#include <string>
#include <vector>

#include "arguments.h"
#include "base/utf.h"
#include "commands.h"
#include "export/epg_report.h"
#include "export/export_text.h"
#include "export/recordings_sheet.h"
#include "export/sheet_names.h"
#include "export/workbook_file.h"
#include "filelist/command_line.h"
#include "platform/files.h"
#include "platform/locale_format.h"
#include "platform/volume_label.h"
#include "recinfo/input_recordings.h"
#include "scan_epg.h"
#include "text_arguments.h"

namespace vudodu::cli {
namespace {

exporting::LineBreak LineBreakFrom(const Arguments& arguments) {
    // Without --line-break, LF is used; any other value is a usage error.
    const std::string value = arguments.Value("--line-break").value_or("lf");
    if (value == "lf") return exporting::LineBreak::LF;
    if (value == "crlf") return exporting::LineBreak::CRLF;
    if (value == "space") return exporting::LineBreak::Space;
    throw UsageError("--line-break takes lf, crlf or space");
}

// Whether every file and folder given could be listed; the problems are on stderr.
bool ListArguments(const Arguments& arguments, filelist::FileList& list) {
    if (arguments.Positional().empty()) throw UsageError("give at least one recording or folder");
    for (const std::string& path : arguments.Positional()) {
        // Unlike in dates, a bad argument throws here, so RunCommandLine reports it and exits with
        // 1 before anything is listed.
        if (platform::IsRegularFile(path) || platform::IsDirectory(path)) continue;
        if (platform::IsSpecialFile(path)) throw std::runtime_error(path + " ist keine gewöhnliche Datei");
        throw std::runtime_error(path + ": " +
                                 platform::ErrorText(std::make_error_code(std::errc::no_such_file_or_directory)));
    }
    // Files and folders (with their subfolders) as the main window lists what is dropped onto it.
    filelist::AddDroppedPaths(list, arguments.Positional());
    const bool complete = ListedCompletely(list);
    // Listing problems alone do not stop the export, but an empty list ends the run with exit code
    // 1 before any output is written.
    if (list.Empty()) throw std::runtime_error("the files and folders given hold no recording");
    return complete;
}

// What the export reads: the files given and every file of the listed recordings.
platform::InputFiles ExportInputs(const Arguments& arguments, filelist::FileList& list) {
    // Both the given paths, which may be folders, and every listed recording are protected, so the
    // output cannot replace any file the export reads.
    std::vector<std::string> names = arguments.Positional();
    for (std::size_t i = 0; i < list.Count(); ++i) names.push_back(list.Name(i));
    return recinfo::RecordingInputFiles(names);
}

std::vector<recinfo::TRecInfoObject*> Recordings(filelist::FileList& list) {
    std::vector<recinfo::TRecInfoObject*> recordings;
    // The pointers point into list, which must outlive their use.
    for (std::size_t i = 0; i < list.Count(); ++i) recordings.push_back(&list.GetRecording(i));
    return recordings;
}

bool Saved(const SaveResult& saved) {
    // A failed save prints the file and its error and gives false.
    if (saved) return true;
    PrintError(saved.File + ": " + platform::ErrorText(saved.Error));
    return false;
}

int WriteSheet(const Arguments& arguments, filelist::FileList& list, dvb::TextContext& context) {
    // --service-id applies only to the EPG report, so giving it with --xlsx is a usage error.
    if (arguments.Has("--service-id")) throw UsageError("--service-id belongs to --epg-report");
    const dvb::TEncodingInformation* encoding = EncodingFrom(arguments);
    const dvb::TextOptions options =
        exporting::SheetTextOptions(TextModeFrom(arguments), encoding, &context, LineBreakFrom(arguments));
    exporting::VolumeLabels labels(platform::VolumeLabelOf);
    std::vector<exporting::UnreadRecording> unread;
    // Recordings that could not be read are collected in unread rather than stopping the sheet.
    exporting::Worksheet sheet = *exporting::RecordingsSheet(Recordings(list), options, labels, {}, &unread);
    // Their rows hold the file columns only; the export goes on, but did not succeed.
    for (const exporting::UnreadRecording& recording : unread)
        PrintError(recording.RecordingFile + ": " + platform::ErrorText(recording.Error));
    // The sheet is named after the volume of the first recording, as the
    // window names it after the one on show.
    const auto name = arguments.Value("--sheet");
    // --sheet takes precedence. Otherwise the name comes from the volume label of the first
    // recording's recording file, and both sources are converted to UTF-16 for SheetNameFor.
    sheet.Name = exporting::SheetNameFor(name ? Utf8ToUtf16(*name)
                                              : Utf8ToUtf16(labels.Of(list.GetRecording(0).RecordingFileName())),
                                         {});
    // The workbook holds exactly this one sheet, and a failed write gives 1 whatever unread holds.
    if (!Saved(exporting::WriteWorkbook(*arguments.Value("--xlsx"), std::vector{std::move(sheet)}))) return kExitFailure;
    return unread.empty() ? kExitOk : kExitFailure;
}

int WriteEpgReport(const Arguments& arguments, filelist::FileList& list, dvb::TextContext& context) {
    // --sheet and --line-break shape only the worksheet, so they are refused with the report.
    if (arguments.Has("--sheet") || arguments.Has("--line-break"))
        throw UsageError("--sheet and --line-break belong to --xlsx");
    exporting::EpgReportSettings settings;
    const dvb::TEncodingInformation* encoding = EncodingFrom(arguments);
    // The report's text options are the mode's preset flags with the chosen table; no line-break
    // choice applies to them.
    settings.Text = {dvb::PresetFlags(TextModeFrom(arguments), encoding), encoding, &context};
    settings.ServiceId = ServiceIdOption(arguments);
    settings.Format = platform::UserDateTimeFormat();
    const exporting::EpgReportOutcome outcome = exporting::CollectEpgReport(Recordings(list), settings);
    for (const exporting::EpgReportFailure& failure : outcome.Failures)
        PrintError(failure.RecordingFile + ": " + platform::ErrorText(failure.Error));
    // The report is saved even when some recordings failed; those failures still make the exit
    // code 1.
    if (!Saved(outcome.Report.Save(*arguments.Value("--epg-report")))) return kExitFailure;
    return outcome.Failures.empty() ? kExitOk : kExitFailure;
}

}  // namespace

int RunExport(std::span<const std::string> args) {
    OptionSpec spec{{}, {"--xlsx", "--epg-report", "--sheet", "--line-break", "--service-id"}};
    AddTextModeOptions(spec);
    AddTextTableOptions(spec);
    const Arguments arguments(args, spec);
    // Exactly one of the two outputs must be given; giving both or neither is a usage error.
    if (arguments.Has("--xlsx") == arguments.Has("--epg-report"))
        throw UsageError("give either --xlsx OUT.xlsx or --epg-report OUT.txt");
    dvb::TextContext context(TextTableFilesFrom(arguments), StderrSink());
    filelist::FileList list;
    const bool complete = ListArguments(arguments, list);
    // The guard is built after listing, so it covers every listed recording, and it is checked
    // before anything is written.
    const OutputGuard guard(ExportInputs(arguments, list));
    if (!guard.Allows(*arguments.Value(arguments.Has("--xlsx") ? "--xlsx" : "--epg-report"))) return kExitFailure;
    const int exitCode =
        arguments.Has("--xlsx") ? WriteSheet(arguments, list, context) : WriteEpgReport(arguments, list, context);
    // An incomplete listing overrides a successful export: the file is written, but the exit code
    // is 1.
    return complete ? exitCode : kExitFailure;
}

}  // namespace vudodu::cli
