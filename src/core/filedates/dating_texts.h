#pragma once
// The words of "D&atum setzen" in the main window: what the confirmation
// says OK will do, and what the status line says afterwards.

#include <cstddef>
#include <span>
#include <string>

#include "filedates/date_setting.h"

namespace vudodu::filedates {

// "Die Dateien der 3 Aufnahmen der Liste erhalten die Startzeit ihrer
// Aufnahme als Änderungsdatum."
std::u16string DatingQuestionText(std::size_t recordings);

// "Dateidatum: 3 Aufnahmen datiert, 2 übersprungen (1 ohne Startzeit,
// 1 Enigma-2-Ereignisdatei)." A run stopped before the end of the list
// (listed is the length of the list) says how many were not handled.
std::u16string DatingSummaryText(std::span<const RecordingDating> results, std::size_t listed);

}  // namespace vudodu::filedates
