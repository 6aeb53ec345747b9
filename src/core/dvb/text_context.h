#pragma once
// The user's table files for DVB text and the tables loaded from them: the
// mapping files of KS X 1001, GB 2312 and Big5 and the folder of the Freesat
// Huffman tables. Each table is loaded from its file when a text first needs
// it and then kept; a table whose load failed is not tried again until its
// file name changes or the Freesat test reloads it. One context serves every
// decode and encode of a program (the GUI's main window and the CLI each hold
// one) and is handed in through TextOptions.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/messages.h"
#include "dvb/dbcs_mapping.h"
#include "dvb/encoding_catalogue.h"
#include "dvb/huffman.h"
#include "dvb/mapping_files.h"

namespace vudodu::dvb {

struct TextTableFiles {
    std::string Ksx1001 = {};        // the KS X 1001 mapping file
    std::string Gb2312 = {};         // the GB 2312 mapping file
    std::string Big5 = {};           // the Big5 mapping file
    std::string FreesatFolder = {};  // the folder of freesat.t1 and freesat.t2 (empty: the current folder)

    bool operator==(const TextTableFiles&) const = default;
};

class TextContext {
public:
    explicit TextContext(TextTableFiles files = {}, MessageSink sink = {});

    const TextTableFiles& Files() const { return files_; }
    // Takes new file names; a table whose file changed loads again when next needed.
    void SetFiles(TextTableFiles files);
    // Where load errors go (the loaders' messages about a faulty or
    // unreadable file), once per failed load. A table whose file is not set
    // or does not exist is told there once too, as a warning.
    void SetMessageSink(MessageSink sink) { sink_ = std::move(sink); }

    // Why each table that a text needed since the last call could not be
    // used (its file is not set, missing or faulty), one line per table in
    // the order they were needed: the explanation of a text that decodes
    // empty. Calling it forgets them.
    std::vector<std::u16string> TakeUnavailableTables();
    // Whether a table whose file is not set or missing is told to the sink as
    // well (a window that shows TakeUnavailableTables in its status line says no).
    void SetReportUnavailable(bool report) { reportUnavailable_ = report; }

    // The tables of the coders. Until its map loads, a double-byte table
    // codes ASCII only; a Freesat table that cannot load is null.
    const EucMapping& Euc(const TEncodingInformation& encoding);
    const Big5Subset& Big5();
    const HuffmanTable* Freesat(int number);

    // Uses a map or table loaded elsewhere (for example by the settings test)
    // instead of the file.
    void SetEucMap(std::uint8_t textChar, const TExtDBCSCodeTable& table);
    void SetBig5Map(const TExtUCS2Subset& table);
    void SetFreesatTable(int number, HuffmanTable table);

    // The settings test of a Freesat folder: forgets both tables, loads them
    // from folder and returns the numbers of the tables that failed. Load
    // errors go to sink (or to the context's sink). The tables stay loaded
    // while folder is the one in use; tables of another folder are replaced
    // by those of the folder in use when a text next needs them, so texts
    // always decode with the tables of the settings.
    std::vector<int> ReloadFreesatTables(const std::string& folder);
    std::vector<int> ReloadFreesatTables(const std::string& folder, const MessageSink& sink);

private:
    // Forgetting a slot empties it in place: assigning a fresh one makes
    // gcc 12 warn about the temporary's vectors (-Wmaybe-uninitialized).
    struct EucSlot {
        TExtDBCSCodeTable Table;
        EucMapping Mapping;
        std::u16string Problem;  // why the last load failed
        void Forget();
    };
    struct Big5Slot {
        TExtUCS2Subset Table;
        Big5Subset Subset;
        std::u16string Problem;
        void Forget();
    };

    EucSlot* SlotOf(std::uint8_t textChar);
    const std::string& FileOf(std::uint8_t textChar) const;
    HuffmanTable* FreesatSlot(int number);
    // Forgets Freesat tables that came from another folder than the one in use.
    void FollowFreesatFolder();
    // Runs a load through a sink that passes its messages on and tells
    // whether it said anything; afterwards, when the table failed, keeps the
    // problem (reported as a warning when the loader was silent about it).
    template <typename Load>
    void LoadTable(const Load& load, const bool& failed, std::u16string& problem, std::u16string_view table,
                   const std::string& fileName, bool mappingFile);
    void Unavailable(const std::u16string& problem);

    TextTableFiles files_;
    MessageSink sink_;
    EucSlot ksx1001_;
    EucSlot gb2312_;
    Big5Slot big5_;
    std::array<HuffmanTable, 2> freesat_;
    std::array<std::u16string, 2> freesatProblems_;
    std::vector<std::u16string> unavailable_;
    bool reportUnavailable_ = true;
    std::string freesatSource_;  // the folder the Freesat tables came from
};

}  // namespace vudodu::dvb
