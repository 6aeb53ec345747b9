/*
 * Checks the German texts for dating recordings' file times: the question shown before dating, for
 * one and for many recordings, and the summary. The summary counts dated, partly dated and skipped
 * recordings, splits the skipped by reason, and adds the recordings an abort left untouched.
 */
#include "filedates/dating_texts.h"

#include <gtest/gtest.h>

namespace vudodu::filedates {
namespace {

// Builds a result with only the outcome and the event-file flag set; the flag turns a NoStartTime
// result into the event-file reason in the summary, as the third case shows.
RecordingDating Outcome(DatingOutcome outcome, bool eventFile = false) {
    RecordingDating dating;
    dating.Outcome = outcome;
    dating.EventFile = eventFile;
    return dating;
}

TEST(DatingQuestionText, SaysWhatOkWillDo) {
    EXPECT_EQ(DatingQuestionText(1),
              u"Die Dateien der Aufnahme der Liste erhalten die Startzeit der Aufnahme als Änderungsdatum.");
    EXPECT_EQ(DatingQuestionText(12),
              u"Die Dateien der 12 Aufnahmen der Liste erhalten die Startzeit ihrer Aufnahme als Änderungsdatum.");
}

TEST(DatingSummaryText, CountsTheDatedAndTheSkippedByTheirReason) {
    const RecordingDating dated = Outcome(DatingOutcome::Dated);
    const RecordingDating noStart = Outcome(DatingOutcome::NoStartTime);
    const RecordingDating eventFile = Outcome(DatingOutcome::NoStartTime, true);
    const RecordingDating failed = Outcome(DatingOutcome::Failed);
    const RecordingDating partly = Outcome(DatingOutcome::PartlyDated);
    struct Case {
        std::vector<RecordingDating> Results;
        std::size_t Listed;
        std::u16string Text;
    };
    // Listed is the number of recordings in the list; where it exceeds the results, the rest count
    // as not processed, e.g. two results of five listed give 5 - 2 = 3 in the abort sentence.
    // Singular and plural follow each count, and reasons with a count of zero are left out.
    const Case cases[] = {
        {{dated}, 1, u"Dateidatum: 1 Aufnahme datiert."},
        {{dated, dated, dated}, 3, u"Dateidatum: 3 Aufnahmen datiert."},
        {{dated, noStart, eventFile}, 3,
         u"Dateidatum: 1 Aufnahme datiert, 2 übersprungen (1 ohne Startzeit, 1 Enigma-2-Ereignisdatei)."},
        {{noStart, eventFile, eventFile, failed}, 4,
         u"Dateidatum: 0 Aufnahmen datiert, 4 übersprungen (1 ohne Startzeit, 2 Enigma-2-Ereignisdateien, 1 mit Fehler)."},
        {{dated, failed}, 5, u"Dateidatum: 1 Aufnahme datiert, 1 übersprungen (1 mit Fehler). Abgebrochen: 3 Aufnahmen nicht bearbeitet."},
        {{dated, partly, failed}, 3,
         u"Dateidatum: 1 Aufnahme datiert, 1 teilweise datiert, 1 übersprungen (1 mit Fehler)."},
        {{}, 1, u"Dateidatum: 0 Aufnahmen datiert. Abgebrochen: 1 Aufnahme nicht bearbeitet."},
    };
    // The number of results is streamed as the failure message so a failing case can be told
    // apart.
    for (const Case& c : cases) EXPECT_EQ(DatingSummaryText(c.Results, c.Listed), c.Text) << c.Results.size();
}

}  // namespace
}  // namespace vudodu::filedates
