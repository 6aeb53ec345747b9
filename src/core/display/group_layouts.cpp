#include "display/group_layouts.h"

#include <stdexcept>
#include <string>

namespace vudodu::display {
namespace {

struct Box {
    std::string_view Name;
    std::u16string_view Label;  // empty: the box shares the label before it
    bool IsCheckBox = false;
};

struct GroupLayout {
    std::string_view Name;
    std::u16string_view Title;
    std::initializer_list<Box> Boxes;
};

constexpr bool kCheck = true;

const GroupLayout kLayouts[] = {
    {kRecordingGroup,
     u"Aufnahme",
     {{"HeaderMagicNumber", u"Kennung"},
      {"HeaderVersion", u"Version"},
      {"FileServiceType", u"Servicetyp"},
      {"FileServiceNr", u"Sendernr."},
      {"FileStartTime", u"Startzeit"},
      {"FileDuration", u"Dauer"},
      {"CryptFlag", u"Verschlüsselt"},
      {"ExpirationTime", u"Verfallsdatum"},
      {"CIPlusMagic", u"Kontrollbits CI+"},
      {"CIPlus", u"CI+", kCheck},
      {"FileLocked", u"Gesperrt", kCheck},
      {"FilePermanent", u"Permanent", kCheck},
      {"FileTimeShift", u"Timeshift", kCheck},
      {"FileCopy", u"Kopie", kCheck},
      {"FileRebuildNAV", u"Entschlüsselung überprüft", kCheck},
      {"FileParts", u"Dateianzahl"},
      {"HeaderReserved", u"Reserv. Kenn."},
      {"FileFlagsReserved", u"Reserv. Flags"},
      {"CryptReserved", u"Reserv. Verschl."},
      {"CIPlusFlagsReserved", u"Reserviert CI+"}}},
    {kServiceGroup,
     u"Sender",
     {{"ServiceType", u"Servicetyp"},
      {"ServiceName", u"Sendername"},
      {"ServiceSatIndex", u"Satellit"},
      {"ServiceTPIndex", u"Transponder"},
      {"ServiceID", u"Service ID"},
      {"PMTPID", u"PMT PID"},
      {"PCRPID", u"PCR PID"},
      {"VideoPID", u"Video PID"},
      {"AudioPID", u"Audio PID / Typ"},
      {"AudioType", u""},
      {"VideoStreamType", u"Streamtyp Video / Audio"},
      {"AudioStreamType", u""},
      {"AudioAutoSelect", u"Auto. Tonausw.", kCheck},
      {"ServiceTuner1", u"Tuner 1 / 2", kCheck},
      {"ServiceTuner2", u"", kCheck},
      {"ServiceSkip", u"Überspringen", kCheck},
      {"ServiceLock", u"Gesperrt", kCheck},
      {"ServiceCAS", u"Verschlüsselt", kCheck},
      {"ServiceDel", u"Gelöscht", kCheck},
      {"ServiceReserved", u"Reserviert"}}},
    {kEventGroup,
     u"Sendung",
     {{"EventName", u"Name / Beschreibung"},
      {"EventDescription", u""},
      {"EventNameLength", u"Namenslänge"},
      {"EventStartTime", u"Startzeit"},
      {"EventEndTime", u"Endzeit"},
      {"EventDuration", u"Dauer"},
      {"ParentalRate", u"Jugendschutz"},
      {"EventID", u"Event ID"},
      {"RunningStatus", u"Running Status"},
      {"EventReserved", u"Reserviert"}}},
    {kExtEventGroup,
     u"Sendung (erweiterte Informationen)",
     {{"ExtEventServiceID", u"Service ID"},
      {"ExtEventTextLength", u"Textlänge"},
      {"ExtEventID", u"Event ID"},
      {"ExtEventText", u"Text"},
      {"ExtEventNrItemizedPairs", u"Einträge"},
      {"ExtEventReserved", u"Reserviert"}}},
    {kSatGroup,
     u"Transponder (DVB-S)",
     {{"SatMode", u"Betriebsart"},
      {"SatIndex", u"Satellit"},
      {"SatFrequency", u"Frequenz"},
      {"SatPolarization", u"Polarisation"},
      {"SatSymbolRate", u"Symbolrate"},
      {"SatModSystem", u"Modulation"},
      {"SatModType", u""},
      {"SatFEC", u"FEC"},
      {"SatPilot", u"Pilot", kCheck},
      {"SatOriginalNetworkID", u"ONID / TSID"},
      {"SatTSID", u""},
      {"SatClockSync", u"Zeitaktualisier.", kCheck},
      {"SatReserved1", u"Reserviert 1 / 2"},
      {"SatReserved2", u""}}},
    {kCableGroup,
     u"Kanal (DVB-C)",
     {{"CableFrequency", u"Frequenz"},
      {"CableSymbolRate", u"Symbolrate"},
      {"CableModulation", u"Modulation"},
      {"CableOriginalNetworkID", u"ONID / TSID"},
      {"CableTSID", u""},
      {"CableReserved1", u"Reserviert 1"}}},
    {kTerGroup,
     u"Kanal (DVB-T)",
     {{"TerChannelNumber", u"LCN"},
      {"TerAustralian", u"Austral.", kCheck},
      {"TerFrequency", u"Frequenz"},
      {"TerBandwidth", u"Bandbreite"},
      {"TerLPHPStream", u"Stream"},
      {"TerOriginalNetworkID", u"ONID / TSID"},
      {"TerTSID", u""},
      {"TerReserved1", u"Reserviert 1"},
      {"TerReserved2", u"Reserviert 2"},
      {"TerReserved3", u"Reserviert 3"}}},
    {kBookmarkGroup,
     u"Lesezeichen",
     {{"NrBookmarks", u"Anzahl"}, {"Resume", u"Fortsetzen"}, {"BookmarkPosition", u"Positionen"}}},
    {kPreviewInfoGroup,
     u"Vorschaubilder (Informationen)",
     {{"NrOfImages", u"Anzahl"},
      {"PreviewMagic", u"Kennung"},
      {"i_unknown2", u"Reserviert 1"},
      {"i_unknown3", u"Pos. Bild 1"},
      {"i_unknown4", u"Reserviert 2"},
      {"i_unknown5", u"Pos. Bild 2"},
      {"i_unknown6", u"Reserviert 3"},
      {"i_unknown7", u"Pos. Bild 3"},
      {"i_unknown8", u"Reserviert 4"},
      {"i_unknown9", u"Pos. Bild 4"}}},
};

FieldValue& FindField(FieldGroup& group, std::string_view name) {
    for (FieldValue& field : group.Fields)
        if (field.Name == name) return field;
    throw std::logic_error("no box " + std::string(name) + " in group " + group.Name);
}

}  // namespace

FieldGroup ClearedGroup(std::string_view groupName) {
    for (const GroupLayout& layout : kLayouts) {
        if (layout.Name != groupName) continue;
        FieldGroup group{std::string(layout.Name), std::u16string(layout.Title), true, {}};
        for (const Box& box : layout.Boxes) {
            FieldValue field;
            field.Name = box.Name;
            field.Label = box.Label;
            field.IsCheckBox = box.IsCheckBox;
            group.Fields.push_back(std::move(field));
        }
        return group;
    }
    throw std::logic_error("no group " + std::string(groupName));
}

void SetText(FieldGroup& group, std::string_view field, std::u16string text, std::u16string hint) {
    FieldValue& value = FindField(group, field);
    value.Text = std::move(text);
    value.Hint = std::move(hint);
    group.Cleared = false;
}

void SetCheck(FieldGroup& group, std::string_view field, bool checked) {
    FindField(group, field).Check = checked ? CheckState::Checked : CheckState::Unchecked;
    group.Cleared = false;
}

}  // namespace vudodu::display
