/*
 * Builds the German texts for setting file dates: the confirmation question before a run and the
 * summary of its results afterwards. The summary counts the outcomes by kind and splits
 * NoStartTime by whether the recording is an event file. It names a skip reason only for the kinds
 * that occurred, and it adds an abort note when fewer results than listed recordings came back.
 */
#include "filedates/dating_texts.h"

#include <vector>

#include "base/utf.h"

namespace vudodu::filedates {
namespace {

// The singular word is used only for exactly 1, so a count of 0 takes the plural: "0 Aufnahmen".
std::string Counted(std::size_t count, const char* one, const char* more) {
    return std::to_string(count) + " " + (count == 1 ? one : more);
}

}  // namespace

// A single recording gets its own wording rather than a count of 1.
std::u16string DatingQuestionText(std::size_t recordings) {
    if (recordings == 1)
        return u"Die Dateien der Aufnahme der Liste erhalten die Startzeit der Aufnahme als Änderungsdatum.";
    return u"Die Dateien der " + Utf8ToUtf16(std::to_string(recordings)) +
           u" Aufnahmen der Liste erhalten die Startzeit ihrer Aufnahme als Änderungsdatum.";
}

std::u16string DatingSummaryText(std::span<const RecordingDating> results, std::size_t listed) {
    std::size_t dated = 0, partly = 0, noStart = 0, eventFiles = 0, failed = 0;
    for (const RecordingDating& dating : results) {
        switch (dating.Outcome) {
            case DatingOutcome::Dated: ++dated; break;
            case DatingOutcome::PartlyDated: ++partly; break;
            // NoStartTime is counted under event files or under "no start time", depending on
            // EventFile.
            case DatingOutcome::NoStartTime: ++(dating.EventFile ? eventFiles : noStart); break;
            case DatingOutcome::Failed: ++failed; break;
        }
    }
    std::string text = "Dateidatum: " + Counted(dated, "Aufnahme", "Aufnahmen") + " datiert";
    if (partly > 0) text += ", " + std::to_string(partly) + " teilweise datiert";
    // Everything neither dated nor partly dated counts as skipped. For example, 1 without a start,
    // 1 event file and 0 failed give "2 übersprungen (1 ohne Startzeit, 1
    // Enigma-2-Ereignisdatei)".
    const std::size_t skipped = noStart + eventFiles + failed;
    if (skipped > 0) {
        std::vector<std::string> reasons;
        if (noStart > 0) reasons.push_back(std::to_string(noStart) + " ohne Startzeit");
        if (eventFiles > 0) reasons.push_back(Counted(eventFiles, "Enigma-2-Ereignisdatei", "Enigma-2-Ereignisdateien"));
        if (failed > 0) reasons.push_back(std::to_string(failed) + " mit Fehler");
        text += ", " + std::to_string(skipped) + " übersprungen (";
        // A comma goes only between reasons, never before the first one.
        for (std::size_t i = 0; i < reasons.size(); ++i) text += (i > 0 ? ", " : "") + reasons[i];
        text += ")";
    }
    text += ".";
    // Fewer results than listed means the run was stopped. With 10 listed and 7 handled this adds
    // "Abgebrochen: 3 Aufnahmen nicht bearbeitet."
    if (results.size() < listed)
        text += " Abgebrochen: " + Counted(listed - results.size(), "Aufnahme", "Aufnahmen") + " nicht bearbeitet.";
    return Utf8ToUtf16(text);
}

}  // namespace vudodu::filedates
