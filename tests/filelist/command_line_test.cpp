/*
 * Checks how a command line is split into tokens and joined back, and when a second instance keeps
 * running after handing its parameters over. It also checks how parameters and dropped paths
 * become entries of the file list. Tokens are compared as UTF-16 text; the file-system case runs
 * in a temporary folder.
 */
#include "filelist/command_line.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/temp_dir.h"

namespace vudodu::filelist {
namespace {

using vudodu::testing::TempDir;

// Blanks and the control units below them separate tokens. Double quotes group text anywhere in a
// token and are dropped, and an unclosed quote runs to the end. An empty pair standing alone
// yields no token. A zero unit ends the text, so "a b\0c d" gives only a and b, and the no-break
// space above the blank stays inside its token.
TEST(CommandLine, TokensAsTheDocumentedRulesSplitThem) {
    const struct {
        std::u16string Line;
        std::vector<std::u16string> Tokens;
    } cases[] = {
        {u"", {}},
        {u"   \t ", {}},
        {u"vudodu film.rec", {u"vudodu", u"film.rec"}},
        {u"\"C:\\Programme\\KV Info\\vudodu.exe\" +1  \"Mein Film.rec\"",
         {u"C:\\Programme\\KV Info\\vudodu.exe", u"+1", u"Mein Film.rec"}},
        {u"a\"b c\"d e", {u"ab cd", u"e"}},            // quotes anywhere in a token
        {u"\"\" x", {u"x"}},                           // an empty pair before a token is passed over
        {u"\"\"\"\"y", {u"y"}},                         // two of them
        {u"a \"\"", {u"a"}},
        {u"x\"\"y", {u"xy"}},                           // inside a token it is an empty quoted part
        {u"\"unclosed part", {u"unclosed part"}},
        {u"tab\tnew\nline\x01sep", {u"tab", u"new", u"line", u"sep"}},
        {u"\"in\tquotes\"", {u"in\tquotes"}},
        {std::u16string(u"a b\0c d", 7), {u"a", u"b"}},  // a zero unit ends the text
        {u"Ärger \u00A0x", {u"Ärger", u"\u00A0x"}},      // only units up to the blank separate
    };
    for (const auto& c : cases) EXPECT_EQ(TokenizeCommandLine(c.Line), c.Tokens);
}

// Joining and then splitting gives the arguments back, except that the empty argument disappears,
// since an empty quoted pair on its own yields no token. A quote or a zero unit inside an argument
// cannot be written into the line, so JoinCommandLine gives no value.
TEST(CommandLine, JoinedArgumentsSplitIntoThemAgain) {
    const std::vector<std::u16string> arguments = {u"/usr/bin/vudodu", u"+1", u"/rec/Mein Film.rec", u"tab\there",
                                                   u"\u00C4rger.rec", u"", u"x"};
    const auto line = JoinCommandLine(arguments);
    ASSERT_TRUE(line);
    EXPECT_EQ(TokenizeCommandLine(*line), (std::vector<std::u16string>{u"/usr/bin/vudodu", u"+1", u"/rec/Mein Film.rec",
                                                                       u"tab\there", u"\u00C4rger.rec", u"x"}));
    const std::vector<std::u16string> quote = {u"vudodu", u"a\"b.rec"};
    EXPECT_FALSE(JoinCommandLine(quote)) << "a quote in a name cannot be carried";
    const std::vector<std::u16string> zero = {u"vudodu", std::u16string(u"a\0b", 3)};
    EXPECT_FALSE(JoinCommandLine(zero));
}

// The instance stays when there are no parameters or when the first parameter is +1; a +1 later in
// the list does not count.
TEST(CommandLine, ASecondInstanceStaysWithoutParametersOrWithPlusOneFirst) {
    using Args = std::vector<std::string>;
    EXPECT_TRUE(StaysAfterHandOver(Args{"vudodu"}));
    EXPECT_TRUE(StaysAfterHandOver(Args{"vudodu", "+1", "film.rec"}));
    EXPECT_FALSE(StaysAfterHandOver(Args{"vudodu", "film.rec", "+1"}));
    EXPECT_FALSE(StaysAfterHandOver(Args{"vudodu", "film.rec"}));
}

// The list already holds "schon da" at 0. The +1 markers and the empty argument add nothing. The
// folder yields a.rec and, from its subfolder, b.rec, while liesmich.txt is passed over; the
// missing file becomes fehlt.rec. The .ADD name finds entry 0 again, so four entries result, and
// a.rec at 1, the first name of this call, is the first entry.
TEST(CommandLine, ParametersAddFilesAndWalkFolders) {
    TempDir dir;
    ASSERT_TRUE(vudodu::testing::MakeFolder(dir.File("Ordner")));
    ASSERT_TRUE(vudodu::testing::MakeFolder(dir.File("Ordner/Staffel 1")));
    dir.Write("Ordner/a.rec.inf", std::string("x"));
    dir.Write("Ordner/liesmich.txt", std::string("x"));
    dir.Write("Ordner/Staffel 1/b.add", std::string("x"));

    FileList list;
    FirstEntry existing;
    list.AddRecording("/rec/schon da.rec", existing);
    const std::vector<std::string> arguments = {"/usr/bin/vudodu", "+1", "", dir.File("Ordner"), "/rec/fehlt.rec.inf",
                                                "+1", "/rec/schon da.ADD"};
    const FirstEntry first = AddCommandLine(list, arguments);
    EXPECT_EQ(first, 1u);
    ASSERT_EQ(list.Count(), 4u);
    EXPECT_EQ(list.Name(1), dir.File("Ordner/a.rec"));
    EXPECT_EQ(list.Name(2), dir.File("Ordner/Staffel 1/b.rec"));
    EXPECT_EQ(list.Name(3), "/rec/fehlt.rec") << "a file that does not exist is listed all the same";

    // With only the program and +1 there is nothing to add, so the returned FirstEntry is empty.
    EXPECT_FALSE(AddCommandLine(list, std::vector<std::string>{"/usr/bin/vudodu", "+1"}));

    const std::vector<std::string> dropped = {"+1", dir.File("Ordner/Staffel 1")};
    // Dropped paths get no program-name or +1 handling: "+1" becomes entry 4 and is the first
    // entry, and the subfolder adds nothing new since b.rec is listed already.
    EXPECT_EQ(AddDroppedPaths(list, dropped), 4u) << "dropped names are taken as they are";
    EXPECT_EQ(list.Name(4), "+1");
}

}  // namespace
}  // namespace vudodu::filelist
