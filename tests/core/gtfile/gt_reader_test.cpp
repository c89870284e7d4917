// Reading chart files: trace, syntax errors, token rules, normalisation and
// the reader's behaviour on damaged or hostile input.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <streambuf>

#include "gtfile/gt_reader.h"
#include "gtfile/parse_gt.h"
#include "tests/test_support.h"

using namespace kvq_test;

namespace {

// "Name: x" and empty input and output lists; HEAD.substr(0, 15) is "Name: x Input: " and
// HEAD.substr(7) drops "Name: x", so tests splice in their own inputs or name.
const std::string HEAD = "Name: x Input: EndInput: Output: EndOutput: ";
// The four remaining sections, all empty; EMPTY_BODY.substr(15) drops "Step: EndStep: " so a test
// can supply its own steps.
const std::string EMPTY_BODY =
    "Step: EndStep: Transition: EndTransition: Link: EndLinkTable: Assertion: EndAssertion: ";

// What one read gives: the chart, null on failure, the trace text and everything printed on
// stderr.
struct read_result {
    std::unique_ptr<tpen_fichier> chart;
    std::string trace;
    std::string err;
};

// flag is passed to the reader as is: 1 adds a line per reduction to the trace, 0 leaves only
// skipped characters there.
read_result read_text(const std::string& text, int flag = 1) {
    std::istringstream in(text);
    std::ostringstream trace;
    testing::internal::CaptureStderr();
    read_result r;
    r.chart = read_gt_stream(in, trace, flag);
    r.err = testing::internal::GetCapturedStderr();
    r.trace = trace.str();
    return r;
}

// Splits on LF only, so a CR left before a line end stays in the line and makes a comparison fail.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// Checks opened separately, so a missing fixture is told apart from a chart that fails to read;
// flag 0 keeps the trace to skipped characters.
std::unique_ptr<tpen_fichier> read_fixture(const std::string& name, std::string* err = nullptr) {
    std::ostringstream trace;
    bool opened = false;
    testing::internal::CaptureStderr();
    auto chart = read_gt_file(fixture(name), trace, 0, opened);
    const std::string e = testing::internal::GetCapturedStderr();
    if (err) *err = e;
    EXPECT_TRUE(opened) << name;
    return chart;
}

}  // namespace

TEST(GtReader, SmallestChartGivesSixteenTraceLines) {
    std::ostringstream trace;
    bool opened = false;
    auto chart = read_gt_file(fixture("smallest_chart.gt"), trace, 1, opened);
    ASSERT_TRUE(opened);
    ASSERT_TRUE(chart);
    // One line per reduction, in the order the parser completes them: inner lists before their
    // sections, the header before the body, the whole chart last.
    const std::vector<std::string> expected = {
        "3 --> x",
        "5 --> liste inoutput vide",
        "4 --> definition de la liste des inputs",
        "5 --> liste inoutput vide",
        "8 --> definition de la liste des outputs",
        "2 --> entete et table bdd cree",
        "11 --> generation liste vide d'etapes",
        "10 --> definition table etape",
        "25 --> generation liste de transition vide",
        "24 --> definition table transition",
        "35 --> generation liste lien graphiques vide",
        "34 --> definition table liens graphiques",
        "43 --> cree liste assertion vide",
        "42 --> definition table des assertions",
        "9 --> corps cree",
        "1 --> grafcet cree"};
    // The fixture ends its lines with CR LF: none may reach the trace.
    EXPECT_EQ(lines_of(trace.str()), expected);
    EXPECT_EQ(chart->nom_module, "x");
    EXPECT_EQ(chart->nb_etapes + chart->nb_transitions + chart->nb_liens + chart->nb_assertions, 0);
    // The reader leaves no parser object behind once it returns.
    EXPECT_EQ(pgt_parser, nullptr);
}

TEST(GtReader, TraceLinesOfTokensAndAlternatives) {
    // A chart with two inputs, a step with one action and a divergence link with one line of six
    // coordinates, so each of those rules is reduced at least once.
    const auto r = read_text(HEAD.substr(0, 15) + "\"a\": bool \"b\": event EndInput: Output: "
                             "EndOutput: Step: NS: 007 1 2 Action: 0 \"P\" : \"a\" EndAction: "
                             "EndStep: Transition: EndTransition: Link: BeginLink: Div: IdentT: 0 "
                             "Line: 1 2 3 4 5 6 EndLine: EndLink: EndLinkTable: Assertion: "
                             "\"a\" , \"b\" EndAssertion:");
    ASSERT_TRUE(r.chart) << r.err;
    const std::string t = r.trace;
    // Each fragment is framed by line feeds so it matches whole lines in order, not the tail of
    // another line.
    for (const char* line :
         {"\n7 --> \"a\"\n6 --> input/output bool\n5,2 --> ajoute inoutput liste\n",
          "\n6,2 --> input/output event\n", "\n15,2 --> etape de type NS\n16,2 --> 007\n13 --> 1\n14 --> 2\n",
          "\n19 --> 0\n19,2 --> \"P\"\n20 --> \"a\"\n18 --> reconnaissance action associee\n",
          "\n12 --> genere etape\n", "\n41 -->  coordonnee\n41 -->  coordonnee\n",
          "\n41,2 -->  lcoordonnee\n41,2 -->  lcoordonnee\n40,2 --> add couple liste\n",
          "\n36,2 --> genere lien graphique de divergence\n", "\n43,2 --> cree liste assertion\n",
          "\n43,3 --> ajoute assertion liste\n"})
        EXPECT_NE(t.find(line), std::string::npos) << line;
    // With flag 0 a chart cut short leaves an empty trace: nothing is skipped and no reduction is
    // written.
    EXPECT_EQ(read_text(HEAD.substr(0, 15) + "\"a\": bool", 0).trace, "");
}

TEST(GtReader, SyntaxErrorMessages) {
    const std::string S = HEAD + "Step: ";
    const std::string T = HEAD + "Step: EndStep: Transition: ";
    const std::string L = T + "EndTransition: Link: ";
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"", "syntax error, unexpected $end, expecting NAME"},
        {"Name: 12", "syntax error, unexpected NUMBER, expecting WORD"},
        {"Name: or", "syntax error, unexpected O_R, expecting WORD"},
        {"Name: bool", "syntax error, unexpected BOOL, expecting WORD"},
        {"Name: x Input: \"a\" bool", "syntax error, unexpected BOOL, expecting DEUX_POINTS"},
        {"Name: x Input: \"a\": Bool", "syntax error, unexpected WORD, expecting BOOL or EVENT"},
        {"Name: x Input: EndInput:", "syntax error, unexpected $end, expecting OUTPUT"},
        {S + "5 1 1", "syntax error, unexpected NUMBER"},
        {S + "NS: 1 2 EndStep:", "syntax error, unexpected ENDSTEP, expecting NUMBER"},
        {S + "NS: 1 2 3 Action: 0 N : \"1\"", "syntax error, unexpected WORD, expecting STRING"},
        {T + "1 2 3 FR: TO: : \"a\" 2 3 4 FR: TO: : \"b\"",
         "syntax error, unexpected NUMBER, expecting VIRGULE or ENDTRANSITION"},
        {T + "1 2 3 FR: TO: : \"a\", EndTransition:",
         "syntax error, unexpected ENDTRANSITION, expecting NUMBER"},
        {T + "1 2 3 FR: () TO:", "syntax error, unexpected PARENTHESE_FERMANTE, expecting NUMBER"},
        {T + "1 2 3 TO: : \"a\"", "syntax error, unexpected TO, expecting FROM"},
        {T + "1 2 3 FR: TO: : \"a-b\"", "syntax error, unexpected WORD, expecting STRING"},
        {L + "BeginLink: Conv: EndLink:", "syntax error, unexpected ENDLINK, expecting IDENTS or IDENTT"},
        {L + "BeginLink: Conv: IdentS: 0 Line: 1 2 3 4 5 EndLine:",
         "syntax error, unexpected ENDLIGNE, expecting NUMBER"},
        {T + "EndTransition: Assertion: EndAssertion:", "syntax error, unexpected ASSERTION, expecting LINK"},
        {HEAD + EMPTY_BODY + "trailing", "syntax error, unexpected WORD, expecting $end"},
        {"Name: my-chart Input:", "syntax error, unexpected WORD, expecting INPUT"},
    };
    // Each text fails with a null chart and one stderr line. In the last case "-" is skipped, "my"
    // becomes the name and "chart" is a WORD where INPUT must follow; "FR: ()" fails because
    // brackets, when present, must hold a number, though the list may be left out.
    for (const auto& c : cases) {
        const auto r = read_text(c.text);
        EXPECT_FALSE(r.chart) << c.text;
        EXPECT_EQ(r.err, c.message + "\n") << c.text;
    }
}

// Each text is put where a module name is expected: the error names the
// token the scanner made of it.
TEST(GtReader, TokenRules) {
    const struct {
        const char* text;
        const char* token;
    } tokens[] = {{"12", "NUMBER"}, {"or", "O_R"}, {"OR", "O_R"}, {"+", "O_R"}, {"and", "A_N_D"},
                  {"AND", "A_N_D"}, {"*", "A_N_D"}, {"not", "N_O_T"}, {"NOT", "N_O_T"},
                  {"!", "N_O_T"}, {"pre", "P_R_E"}, {"PRE", "P_R_E"}, {"bool", "BOOL"},
                  {"event", "EVENT"}, {"IS:", "I_S"}, {"SEIS:", "S_E_I_S"}, {"[", "PARENTHESE_OUVRANTE"},
                  {"]", "PARENTHESE_FERMANTE"}, {":", "DEUX_POINTS"}, {",", "VIRGULE"},
                  {"\"x y\"", "STRING"}, {"\"\"", "STRING"}, {"IdentT:", "IDENTT"},
                  {"EndAssertion:", "ENDASSERTION"}, {"Name:", "NAME"}};
    // With "Name: " before it and " Input:" after, the first token of each text is what the parser
    // reports in place of the expected WORD; "IS:" and "SEIS:" need their colon to be keywords.
    for (const auto& t : tokens) {
        const auto r = read_text(std::string("Name: ") + t.text + " Input:");
        EXPECT_EQ(r.err, std::string("syntax error, unexpected ") + t.token + ", expecting WORD\n")
            << t.text;
    }
    // Words: the longest match, where a keyword or a number is only a prefix.
    for (const char* word : {"IS", "12ab", "_", "1_", "Bool", "bool1", "orx", "Name", "eventx"}) {
        // HEAD.substr(7) restores the rest of the header after the word, so each word must read
        // back as the module name.
        const auto r = read_text(std::string("Name: ") + word + HEAD.substr(7) + EMPTY_BODY);
        ASSERT_TRUE(r.chart) << word << r.err;
        EXPECT_EQ(r.chart->nom_module, word);
    }
    // "Name:x" is NAME then WORD; "name:" is WORD then DEUX_POINTS.
    auto r = read_text("Name:x Input:EndInput:Output:EndOutput:Step:EndStep:Transition:"
                       "EndTransition:Link:EndLinkTable:Assertion:EndAssertion:");
    // No space is needed between tokens, since a keyword ends at its colon.
    ASSERT_TRUE(r.chart) << r.err;
    EXPECT_EQ(r.chart->nom_module, "x");
    // Lower-case "name" is a plain word, so it becomes the module name and the colon after it
    // stands where INPUT must come.
    EXPECT_EQ(read_text("Name: name: Input:").err,
              "syntax error, unexpected DEUX_POINTS, expecting INPUT\n");
}

TEST(GtReader, AcceptedVariants) {
    // Brackets of either kind, a comma before the first transition and the
    // first assertion, an empty action list, empty step lists.
    const auto r = read_text(HEAD + "Step: NS: 1 0 0 Action: EndAction: NS: 2 0 2 EndStep: "
                                    "Transition: , 1 0 1 FR: [0,1] TO: (0,1] : \"a\", "
                                    "2 0 3 FR: TO: : \"\" EndTransition: Link: EndLinkTable: "
                                    "Assertion: , \"a\" , \"b\" EndAssertion:");
    ASSERT_TRUE(r.chart) << r.err;
    const tpen_fichier& c = *r.chart;
    ASSERT_EQ(c.nb_etapes, 2);
    EXPECT_TRUE(c.table_etapes[0].actions.empty());
    ASSERT_EQ(c.nb_transitions, 2);
    // "[0,1]" and "(0,1]" both give the set {0, 1}: the bracket kinds may also be mixed.
    EXPECT_EQ(c.table_transitions[0].etapes_amont, (std::set<int>{0, 1}));
    EXPECT_EQ(c.table_transitions[0].etapes_aval, (std::set<int>{0, 1}));
    EXPECT_TRUE(c.table_transitions[1].etapes_amont.empty());
    EXPECT_TRUE(c.table_transitions[1].etapes_aval.empty());
    EXPECT_EQ(c.table_transitions[1].receptivite, "");
    EXPECT_EQ(c.table_assertions, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(c.nb_assertions, 2);
}

TEST(GtReader, MissingFileOrDirectoryIsNotOpened) {
    std::ostringstream trace;
    // fixture("") names the fixtures folder itself, a directory, which is treated like a missing
    // file.
    for (const std::string& path : {fixture("no_such_chart.gt"), fixture("")}) {
        bool opened = true;
        EXPECT_FALSE(read_gt_file(path, trace, 1, opened)) << path;
        EXPECT_FALSE(opened) << path;
    }
    // Neither failure writes to the trace.
    EXPECT_EQ(trace.str(), "");
}

TEST(GtReader, CrLfReadsLikeLf) {
    // A small chart with one IS step and LF line ends, trailing spaces included, read both from a
    // CR LF file and from a string.
    const std::string lf = HEAD + "\nStep:\nIS: 1 5 2 \nEndStep:\n" + EMPTY_BODY.substr(15) + "\n";
    std::string crlf;
    for (char ch : lf) crlf += (ch == '\n') ? std::string("\r\n") : std::string(1, ch);
    const scratch_folder dir("gt_reader");
    const std::string path = dir / "crlf.gt";
    std::ofstream(path, std::ios::binary) << crlf;
    std::ostringstream trace_file, trace_text;
    bool opened = false;
    auto from_file = read_gt_file(path, trace_file, 1, opened);
    std::istringstream in(lf);
    auto from_text = read_gt_stream(in, trace_text, 1);
    ASSERT_TRUE(from_file && from_text);
    // A CR before each LF leaves the file's trace the same as the string's.
    EXPECT_EQ(trace_file.str(), trace_text.str());
    EXPECT_EQ(trace_file.str().find('\r'), std::string::npos);
}

TEST(GtReader, OnlyACrBeforeALfIsDropped) {
    // Lone CRs are skipped characters of the chart and reach the trace; a CR
    // right before a LF is part of the line end.
    const struct {
        const char* between;  // put between the header and the body
        const char* skipped;  // what the trace must hold
    } cases[] = {{" \r\n ", ""},        {" \r ", "\r"},         {" \r\r\n ", "\r"},
                 {" \r \r\r ", "\r\r\r"}, {" \r\n\r\n\r ", "\r"}, {"\r\r\r\n\r", "\r\r\r"}};
    const scratch_folder dir("gt_reader");
    const std::string path = dir / "lone_cr.gt";
    // In " \r\r\n " the first CR is lone and reaches the trace while the second ends the line with
    // the LF; in "\r\r\r\n\r" three of the four CRs are lone.
    for (const auto& c : cases) {
        // The file is rewritten on each pass; the body ends in CR LF too, which must add nothing
        // to the trace.
        std::ofstream(path, std::ios::binary) << HEAD << c.between << EMPTY_BODY << "\r\n";
        std::ostringstream trace;
        bool opened = false;
        // Flag 0 so the trace holds only skipped characters.
        EXPECT_TRUE(read_gt_file(path, trace, 0, opened)) << c.between;
        EXPECT_EQ(trace.str(), c.skipped) << c.between;
    }
}

TEST(GtReader, SkippedCharactersGoToTheTrace) {
    // Every character that begins no token, including a lone CR, control
    // characters, bytes above 127 and NUL, is copied in order and skipped.
    const std::string skipped = std::string("-./\\;'`@^|~#$%&<=>?{}\r\x01\xe9\xff") + '\0';
    std::string text = HEAD;
    // Each character is followed by a space so none joins a neighbour into a token, such as "-"
    // with a following digit.
    for (char ch : skipped) text += std::string(1, ch) + " ";
    text += EMPTY_BODY;
    const auto r = read_text(text, 0);
    ASSERT_TRUE(r.chart) << r.err;
    // The trace must hold every byte in order, the NUL included; that NUL was appended as a char
    // because a NUL inside the literal would end the string built from it.
    EXPECT_EQ(r.trace, skipped);
    EXPECT_EQ(r.err, "");

    // With the trace on, skipped characters fall between the reductions.
    const auto t = read_text("Name: x ~ Input: EndInput: Output: EndOutput: " + EMPTY_BODY + " ~~");
    ASSERT_TRUE(t.chart);
    // 34 characters: "3 --> x\n" (8), the "~" (1) and "5 --> liste inoutput vide" (25); the
    // skipped "~" lands after the name's reduction line and before the next one.
    EXPECT_EQ(t.trace.substr(0, 34), "3 --> x\n~5 --> liste inoutput vide");
    // The last 21 characters: the final reduction line (19) and the two trailing "~" skipped after
    // it.
    EXPECT_EQ(t.trace.substr(t.trace.size() - 21), "1 --> grafcet cree\n~~");

    // A double quote that opens no complete string is skipped alone, whether
    // the file, a line feed or a character that no string holds ends it.
    for (const char* end : {"", "\n", "-", "|"}) {
        // With end "-" the text reads Name: "x- Input: ..., so the quote and the "-" are both
        // skipped and x is still the name; a line feed is white space, so then only the quote is
        // traced.
        const auto q = read_text("Name: \"x" + std::string(end) + HEAD.substr(7) + EMPTY_BODY, 0);
        ASSERT_TRUE(q.chart) << q.err;
        EXPECT_EQ(q.chart->nom_module, "x");
        EXPECT_EQ(q.trace, "\"" + std::string(*end == '\n' ? "" : end)) << end;
    }
}

TEST(GtReader, NormalisationBuildsCrossReferences) {
    auto c = read_fixture("dangling_step_references.gt");
    ASSERT_TRUE(c);
    ASSERT_EQ(c->nb_etapes, 3);
    EXPECT_EQ(c->table_etapes[0].nom_etape, "7");  // leading zeros dropped
    EXPECT_EQ(c->table_etapes[0].type_etape, code_etape::IS);
    EXPECT_EQ(c->table_etapes[1].type_etape, code_etape::NS);
    ASSERT_EQ(c->nb_transitions, 2);
    const tpen_transition& t0 = c->table_transitions[0];
    EXPECT_EQ(t0.etapes_amont, (std::set<int>{0}));     // 5 is out of range: dropped
    EXPECT_EQ(t0.etapes_aval, (std::set<int>{1, 2}));   // repeated 1 counts once
    EXPECT_EQ(c->table_transitions[1].etapes_amont, (std::set<int>{0, 2}));
    // Each step's transition sets mirror the transitions' step sets, so step 0, upstream of both
    // transitions, has both downstream.
    EXPECT_EQ(c->table_etapes[0].transitions_aval, (std::set<int>{0, 1}));
    EXPECT_EQ(c->table_etapes[1].transitions_amont, (std::set<int>{0}));
    EXPECT_EQ(c->table_etapes[2].transitions_amont, (std::set<int>{0}));
    EXPECT_EQ(c->table_etapes[2].transitions_aval, (std::set<int>{1}));
    EXPECT_TRUE(c->table_etapes[1].transitions_aval.empty());
    // The link's kind sets the direction of every sub-link.
    ASSERT_EQ(c->nb_liens, 1);
    const lien_graphique& l = c->table_liens[0];
    EXPECT_EQ(l.convergence, code_jonction::divergence);
    ASSERT_EQ(l.nombre_sousliens(), 3);
    EXPECT_EQ(l.liste_liens[0].type_lien, code_element::transition);
    EXPECT_EQ(l.liste_liens[0].sens, code_sens::sur_jonction);
    EXPECT_EQ(l.liste_liens[1].sens, code_sens::sous_jonction);
    EXPECT_EQ(l.liste_liens[2].ident, 2);
    // Coordinates are kept as read, in file order.
    EXPECT_EQ(l.liste_liens[2].ligne.coords, (std::vector<long>{20, 50, 20, 100}));
    EXPECT_EQ(c->nb_assertions, 0);
}

TEST(GtReader, QualifiersAreKept) {
    std::string err;
    // Reading this fixture prints nothing on stderr, unlike a chart with an unknown qualifier.
    auto c = read_fixture("qualifiers.gt", &err);
    ASSERT_TRUE(c);
    const auto& acts = c->table_etapes[0].actions;
    ASSERT_EQ(acts.size(), 3u);
    EXPECT_EQ(acts[0].qualificatif, code_qualificatif::S);
    EXPECT_EQ(acts[1].qualificatif, code_qualificatif::P);
    EXPECT_EQ(acts[2].qualificatif, code_qualificatif::N);
    EXPECT_EQ(acts[0].ident_output, 0);
    EXPECT_EQ(acts[0].condition, "1");
    EXPECT_EQ(err, "");
}

TEST(GtReader, EveryQualifierTextReadsBackAsItsCode) {
    // The nine texts the writer writes come back as their codes, without a
    // word on stderr and with the trace of any other text; another text is
    // read as N with two warning lines.
    const char* const texts[] = {"N", "R", "S", "P", "L", "D", "SD", "DS", "SL", "Q", "n", "VIDE"};
    // Twelve actions on output 0, each with condition "1" and one of the texts as its qualifier.
    std::string actions;
    for (const char* t : texts) actions += std::string("0 \"") + t + "\" : \"1\" ";
    const read_result r = read_text("Name: q Input: EndInput: Output: \"M\": bool EndOutput: Step: NS: 1 0 0 "
                                    "Action: " + actions + "EndAction: EndStep: Transition: EndTransition: "
                                    "Link: EndLinkTable: Assertion: EndAssertion: ");
    ASSERT_TRUE(r.chart) << r.err;
    const auto& acts = r.chart->table_etapes[0].actions;
    ASSERT_EQ(acts.size(), 12u);
    // The first nine in the order of their codes.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(acts[static_cast<std::size_t>(i)].qualificatif, code_qualificatif::premier + i) << texts[i];
    // "Q", a lower-case "n" and "VIDE" are all unknown and become N.
    for (int i = 9; i < 12; ++i)
        EXPECT_EQ(acts[static_cast<std::size_t>(i)].qualificatif, code_qualificatif::N) << texts[i];
    // Each unknown text gives a two-line warning, in file order.
    EXPECT_EQ(r.err,
              "type : Q non encore implemente !\n remplace par : N\n"
              "type : n non encore implemente !\n remplace par : N\n"
              "type : VIDE non encore implemente !\n remplace par : N\n");
    // The trace shows each qualifier token as it stands in the file.
    std::vector<std::string> traced, expected;
    // Lines starting with "19,2 --> " are the ones that show a qualifier text.
    for (const std::string& l : lines_of(r.trace))
        if (l.compare(0, 9, "19,2 --> ") == 0) traced.push_back(l);
    for (const char* t : texts) expected.push_back(std::string("19,2 --> \"") + t + "\"");
    EXPECT_EQ(traced, expected);
}

TEST(GtReader, NumbersMustFitThirtyTwoBits) {
    const struct {
        const char* number;
        bool fits;
    } cases[] = {{"999999999", true},   {"-999999999", true},
                 {"2147483647", true},  {"-2147483648", true}, {"0000000000002", true},
                 {"2147483648", false}, {"-2147483649", false},
                 {"99999999999999999999999999", false}};
    for (const auto& c : cases) {
        // The number is the step's second number, which the reader stores as x; a value out of
        // range fails the read with its own message rather than a syntax error.
        const auto r = read_text(HEAD + "Step: NS: 1 " + c.number + " 0 EndStep:" + EMPTY_BODY.substr(15));
        // "0000000000002" has 13 digits yet fits: the range check applies to the value, not the
        // length.
        if (c.fits) {
            ASSERT_TRUE(r.chart) << c.number << r.err;
            EXPECT_EQ(r.chart->table_etapes[0].x, std::stoi(c.number));
        } else {
            EXPECT_FALSE(r.chart) << c.number;
            // On overflow the message quotes the number as written.
            EXPECT_EQ(r.err, std::string("read error, number out of range: ") + c.number + "\n");
        }
    }
}

TEST(GtReader, NegativeNumbersReadBackSigned) {
    auto c = read_fixture("negative_numbers.gt");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->table_etapes[0].x, -2);
    EXPECT_EQ(c->table_etapes[0].actions[0].ident_output, -1);
    EXPECT_EQ(c->table_transitions[0].num_grafcet, -4);
    EXPECT_EQ(c->table_transitions[0].y, -1);
    EXPECT_EQ(c->table_liens[0].liste_liens[1].ligne.coords,
              (std::vector<long>{-40, -10, -40, 0, -60, 0, -60, 80, -40, 80, -40, 60}));
    // A minus sign before a word is skipped, not part of a number.
    const auto r = read_text("Name: -5abc" + HEAD.substr(7) + EMPTY_BODY, 0);
    // The "-" before "5abc" is skipped and traced; "5abc" is a word by longest match.
    ASSERT_TRUE(r.chart) << r.err;
    EXPECT_EQ(r.chart->nom_module, "5abc");
    EXPECT_EQ(r.trace, "-");
}

namespace {
// Serves a prefix of a chart, then fails as a broken device would.
class failing_buffer : public std::streambuf {
public:
    explicit failing_buffer(std::string text) : text_(std::move(text)) {
        // setg serves the whole prefix from the get area; once it is used up, the next refill
        // calls underflow.
        setg(&text_[0], &text_[0], &text_[0] + text_.size());
    }

protected:
    // Throws instead of returning end of file, so the read meets a device failure, not a short
    // chart.
    int_type underflow() override { throw std::runtime_error("device lost"); }

private:
    std::string text_;
};
}  // namespace

TEST(GtReader, InputFailureIsAFailedReadNotAnExit) {
    failing_buffer buf("Name: x Input: \"a\": bool ");
    std::istream in(&buf);
    std::ostringstream trace;
    testing::internal::CaptureStderr();
    auto chart = read_gt_stream(in, trace, 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(chart);
    // The failure is reported as one stderr line and a null chart; the process goes on.
    EXPECT_EQ(err, "read error: input in flex scanner failed\n");
    // The scanner reads in blocks: the failing block yields no token.
    EXPECT_EQ(trace.str(), "");
    // And the reader works again afterwards.
    EXPECT_TRUE(read_text(HEAD + EMPTY_BODY).chart);
}

TEST(GtReader, ArbitraryBytesNeverCrash) {
    // demo.gt with one byte replaced at every third position by each of six bytes; each variant
    // must be rejected or give a chart whose counts match its tables.
    const std::string base = slurp(source_file("examples/demo.gt"));
    ASSERT_FALSE(base.empty());
    int readable = 0;
    int rejected = 0;
    const char replacements[] = {'\0', '"', '-', '9', ',', '\xff'};
    for (std::size_t i = 0; i < base.size(); i += 3) {
        for (char rep : replacements) {
            std::string text = base;
            text[i] = rep;
            const auto r = read_text(text, 0);
            if (!r.chart) {
                ++rejected;
                continue;
            }
            ++readable;
            const tpen_fichier& c = *r.chart;
            // Counts equal table sizes and each upstream step index lies within the step table.
            ASSERT_EQ(static_cast<int>(c.table_etapes.size()), c.nb_etapes);
            ASSERT_EQ(static_cast<int>(c.table_transitions.size()), c.nb_transitions);
            for (const tpen_transition& t : c.table_transitions)
                for (int s : t.etapes_amont) ASSERT_TRUE(s >= 0 && s < c.nb_etapes);
        }
    }
    // Both outcomes must occur, so the replacements reach the error paths as well as the normal
    // ones.
    EXPECT_GT(readable, 0);
    EXPECT_GT(rejected, 0);
}

// How long this takes is measured by bench/scale_bench.cpp, away from the
// load of a shared machine.
TEST(GtReader, LargeChartReadsWhole) {
    const int n = 100000;
    // n steps numbered 1 to n at x 5 and y 4i+2, with an action on every even index; one input and
    // one output.
    std::string text = "Name: big\nInput:\n\"a\": bool\nEndInput:\nOutput:\n\"M\": bool\nEndOutput:\nStep:\n";
    for (int i = 0; i < n; ++i) {
        text += "NS: " + std::to_string(i + 1) + " 5 " + std::to_string(4 * i + 2) + " \n";
        if (i % 2 == 0) text += "Action:\n0 \"N\" : \"a\"\nEndAction:\n";
    }
    text += "EndStep:\nTransition:\n";
    // Transition i goes from step i to step (i+1) % n, so the last one closes a ring back to step
    // 0.
    for (int i = 0; i < n; ++i) {
        // Transitions are separated by commas, with none before the first.
        if (i) text += ",\n";
        text += std::to_string(i + 1) + " 5 " + std::to_string(4 * i + 4) + " FR: (" +
                std::to_string(i) + ") TO: (" + std::to_string((i + 1) % n) + ")  : \"a\"";
    }
    text += "\nEndTransition:\nLink:\n";
    // One divergence link per transition, each with a transition sub-link and a step sub-link of
    // two points.
    for (int i = 0; i < n; ++i) {
        const std::string y = std::to_string(80 * i + 90);
        text += "BeginLink: Div:\nIdentT: " + std::to_string(i) + " Line: 100 " + y + " 100 " +
                std::to_string(80 * i + 80) + " EndLine:\nIdentS: " + std::to_string((i + 1) % n) +
                " Line: 100 " + y + " 100 " + std::to_string(80 * i + 120) + " EndLine:\nEndLink:\n";
    }
    text += "EndLinkTable:\nAssertion:\n\"a\"\nEndAssertion:\n";
    const scratch_folder dir("gt_reader");
    const std::string path = dir / "large.gt";
    std::ofstream(path, std::ios::binary) << text;

    bool opened = false;
    // read_gt_file_traced writes its trace beside the chart as path + ".log", which the end of the
    // test reads.
    std::unique_ptr<tpen_fichier> chart = read_gt_file_traced(path, opened);
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->nb_etapes, n);
    EXPECT_EQ(chart->nb_transitions, n);
    EXPECT_EQ(chart->nb_liens, n);
    EXPECT_EQ(chart->table_etapes[n - 1].transitions_aval, (std::set<int>{n - 1}));
    // Step n-1 leads only to transition n-1, which leads back to step 0.
    EXPECT_EQ(chart->table_transitions[n - 1].etapes_aval, (std::set<int>{0}));
    const std::string trace = slurp(path + ".log");
    EXPECT_EQ(trace.substr(0, 9), "3 --> big");
    EXPECT_EQ(trace.substr(trace.size() - 20), "1 --> grafcet cree\r\n");
}

// The scanner scans a token again from its start each time it refills its
// buffer. A receptivity of 16 MiB is read in a number of refills that grows
// with the logarithm of its length (the buffer doubles and each refill fills
// it), not in thousands of small ones that would make the read quadratic.
// How long it takes is measured by bench/long_string_bench.cpp.
TEST(GtReader, LongStringsTakeFewBufferRefills) {
    // Counts block reads through xsgetn, so the test can bound how many refills the scanner asks
    // for.
    struct counting_buffer : std::stringbuf {
        using std::stringbuf::stringbuf;
        int reads = 0;
        std::streamsize xsgetn(char* s, std::streamsize n) override {
            ++reads;
            return std::stringbuf::xsgetn(s, n);
        }
    };
    std::string recep;
    while (recep.size() < (16u << 20)) recep += "a + ";
    // "a + " repeated up to 16 MiB (16 << 20 bytes, 4194304 copies) plus a final "a", so the text
    // ends on an operand.
    recep += "a";
    counting_buffer buffer(HEAD + "Step: EndStep: Transition: 1 2 3 FR: TO: : \"" + recep +
                           "\" EndTransition: Link: EndLinkTable: Assertion: EndAssertion:");
    std::istream in(&buffer);
    std::ostringstream trace;
    testing::internal::CaptureStderr();
    const std::unique_ptr<tpen_fichier> chart = read_gt_stream(in, trace, 0);
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->table_transitions[0].receptivite, recep);
    EXPECT_GE(buffer.reads, 2);
    EXPECT_LE(buffer.reads, 24);
}

TEST(GtReader, CrLfAcrossTheFileReadersBlocksReadsAsLf) {
    // The file is read in blocks of 1 MiB: a CR LF split over two blocks is
    // still one line feed, so no CR reaches the trace as a skipped character.
    const std::string head = "Name: x";
    // The name line is padded with spaces before its CR: 7 + 1048568 = 1048575 bytes, so the CR is
    // the last byte of the first 1 MiB block and the LF the first of the next.
    std::string text = head + std::string((1u << 20) - 1 - head.size(), ' ') + "\r\n";
    text += "Input:\r\nEndInput:\r\nOutput:\r\nEndOutput:\r\n" + EMPTY_BODY + "\r\n";
    ASSERT_EQ(text[(1u << 20) - 1], '\r');
    const scratch_folder dir("gt_reader");
    const std::string path = dir / "block_edge.gt";
    std::ofstream(path, std::ios::binary) << text;
    std::ostringstream trace;
    bool opened = false;
    testing::internal::CaptureStderr();
    std::unique_ptr<tpen_fichier> chart = read_gt_file(path, trace, 1, opened);
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(opened);
    ASSERT_TRUE(chart);
    // A CR not joined with the LF from the next block would show here as a skipped character.
    EXPECT_EQ(trace.str().find('\r'), std::string::npos);
}
