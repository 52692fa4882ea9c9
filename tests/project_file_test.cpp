// Project files: the writer's exact text, the schema's field rules, the
// reader's handling of entries, and saving and loading whole files.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <sys/resource.h>
#include <sys/stat.h>
#include <dirent.h>
#include <unistd.h>
#include <vector>

#include "model/readable_file.h"
#include "projectfile/chunk_writer.h"
#include "projectfile/event_parser.h"
#include "projectfile/item_record.h"
#include "projectfile/project_file.h"
#include "projectfile/project_io_session.h"
#include "projectfile/project_reader.h"
#include "projectfile/project_writer.h"
#include "tests/support/scratch_dir.h"

namespace {

// Adds one file; the tree makes the folders above it. Counts left out are 0, and the ratio follows
// from comml and lloc as it does after a load, so that Entries can compare a built tree with a
// loaded one.
void Insert(ProjectTree* tree, const std::string& path, uint64_t size, uint64_t loc = 0, uint64_t lloc = 0,
            uint64_t comml = 0) {
    FileStats record{size, loc, lloc, comml, strdup(path.c_str()), StatsRatio(comml, lloc)};
    ASSERT_EQ(TreeInsert(tree, &record), TREE_OK) << path;
}

// Every entry as "KIND path size/loc/lloc/comml ratio", in list order.
std::vector<std::string> Entries(ProjectTree* tree) {
    std::vector<std::string> out;
    // TreeCount includes folders: /x/y.c alone gives three entries, for /, /x and the file.
    for (uint32_t i = 0; i < TreeCount(tree); ++i) {
        const FileStats* s = TreeStatsAt(tree, i);
        // Four counts of up to 20 digits, five separators and a ratio such as 0.25 take 89
        // characters, so 96 bytes hold them with the final zero.
        char counts[96];
        snprintf(counts, sizeof counts, " %llu/%llu/%llu/%llu %.2f", static_cast<unsigned long long>(s->size),
                 static_cast<unsigned long long>(s->loc), static_cast<unsigned long long>(s->lloc),
                 static_cast<unsigned long long>(s->comml), s->ratio);
        std::string scratch;
        // The path may point into scratch, so it is copied into the line within the same pass; a
        // null path is shown as "-".
        const char* path = TreePathAt(tree, i, &scratch);
        out.push_back(std::string(TreeTypeAt(tree, i) == NODE_DIR ? "D " : "F ") + (path ? path : "-") + counts);
    }
    return out;
}

// Loads the text by way of a real file, byte for byte, so an offset in the outcome is also an
// index into the text.
LoadOutcome LoadText(ProjectTree* tree, const std::string& text) {
    ScratchDir dir;
    std::string path = dir.Write("p.qvp", text);
    return LoadProjectFile(tree, path.c_str());
}

using Lines = std::vector<std::string>;

// The key ITEM is repeated for each entry within one object, so a parser that keeps one value per
// key would lose all but one of them. The folder's entry comes before its file and carries the
// sums.
const char kOneFileAndItsFolder[] =
    "{\n"
    "    \"ITEM\":{\"NAME\":\"D:\", \"SIZE\":1234, \"LOC\":56, \"LLOC\":40, \"COMML\":10, \"TYPE\":\"DIR\"},\n"
    "    \"ITEM\":{\"NAME\":\"D:/main.c\", \"SIZE\":1234, \"LOC\":56, \"LLOC\":40, \"COMML\":10, \"TYPE\":\"FILE\"}\n"
    "}\n";

TEST(ProjectWriter, OneFileAndItsFolderByteForByte) {
    ScratchDir dir;
    ProjectTree tree;
    // One insert gives two entries, because the folder D: comes from the file's path.
    Insert(&tree, "D:/main.c", 1234, 56, 40, 10);
    std::string path = dir.path() + "/main.qvp";
    ASSERT_EQ(WriteProjectFile(&tree, path.c_str()), 0);
    EXPECT_EQ(ReadFileBytes(path), kOneFileAndItsFolder);
}

// WriteNextEntry is given no tree: it works on the project of the open session and remembers its
// place from one call to the next. Its results are an entry, the end, or the answer to a reset.
TEST(ProjectWriter, OneEntryPerCall) {
    ProjectTree tree;
    char chunk[256];
    // The fill shows whether a call wrote anything: at the end of an empty project the buffer is
    // still all z.
    memset(chunk, 'z', sizeof chunk);
    {
        // The block closes this session before the tree is changed and another session is opened
        // on it.
        ProjectIoSession session(&tree);
        EXPECT_EQ(WriteNextEntry(chunk, sizeof chunk), WRITE_END) << "an empty project writes nothing";
        EXPECT_EQ(chunk[0], 'z');
    }

    Insert(&tree, "/a.c", 1);
    Insert(&tree, "/b.c", 2);
    ProjectIoSession session(&tree);
    std::vector<std::string> chunks;
    int result;
    while ((result = WriteNextEntry(chunk, sizeof chunk)) == WRITE_ENTRY) chunks.push_back(chunk);
    EXPECT_EQ(result, WRITE_END);
    // Two files and the folder / they lie in make three entries.
    ASSERT_EQ(chunks.size(), 3u);
    // Punctuation between entries belongs to the later one: the first chunk opens the object, the
    // following ones begin with the comma, and the last closes the object as well. The second
    // chunk therefore ends in a bare '}', and the chunks joined together are the whole file.
    EXPECT_EQ(chunks[0].substr(0, 14), "{\n    \"ITEM\":{");
    EXPECT_EQ(chunks[1].substr(0, 14), ",\n    \"ITEM\":{");
    EXPECT_EQ(chunks[1].back(), '}');
    EXPECT_EQ(chunks[2].substr(chunks[2].size() - 4), "}\n}\n");
    // A call with a null buffer and size 0 writes nothing and moves the place back to the start.
    EXPECT_EQ(WriteNextEntry(nullptr, 0), WRITE_RESET);
    EXPECT_EQ(WriteNextEntry(chunk, sizeof chunk), WRITE_ENTRY);
    EXPECT_EQ(std::string(chunk), chunks[0]) << "a reset starts again from the first entry";
}

TEST(ProjectWriter, AnEntryThatDoesNotFitIsNotCut) {
    ProjectTree tree;
    // This name has 303 characters, more than the small buffer holds, while the entry for the
    // folder / fits into it.
    std::string longName = "/" + std::string(300, 'n') + ".c";
    Insert(&tree, longName, 5);
    ProjectIoSession session(&tree);
    char small[256];
    EXPECT_EQ(WriteNextEntry(small, sizeof small), WRITE_ENTRY) << "the directory / fits";
    EXPECT_EQ(WriteNextEntry(small, sizeof small), WRITE_TOO_LONG);
    // The buffer is left as an empty string, so half an entry cannot be taken for a whole one.
    EXPECT_EQ(small[0], '\0');
    std::vector<char> large(1024);
    // A failed call does not move on: the same entry comes again once the buffer is large enough,
    // and the end follows it.
    EXPECT_EQ(WriteNextEntry(large.data(), large.size()), WRITE_ENTRY);
    // The closing quote right after the name shows that it was written to its last character.
    EXPECT_NE(std::string(large.data()).find(longName + "\""), std::string::npos);
    EXPECT_EQ(WriteNextEntry(large.data(), large.size()), WRITE_END);
}

TEST(ProjectWriter, NamesAndNumbers) {
    // Counts below 2^32 are written as files always held them (2^31 and up
    // as the negative 32-bit form); larger ones in full, and both read back.
    struct Case {
        // Backslashes, quotes and bytes below 0x20 are escaped in the file, with the short form
        // where JSON has one. Bytes from 0x80 up go out as they are, even where they are not valid
        // UTF-8.
        std::string path;
        uint64_t size;
        // The expected piece of the file. A size from 2^31 to 2^32 - 1 appears less 2^32:
        // 4294967295 as -1 and 2147483648 as -2147483648. The next value, 4294967296, is written
        // in full, so the two forms do not overlap.
        std::string written;
    } cases[] = {
        {"/a\\b\\c\\d.c", 7, "\"NAME\":\"/a\\\\b\\\\c\\\\d.c\", \"SIZE\":7,"},
        {"/five.c", 5368709120u, "\"NAME\":\"/five.c\", \"SIZE\":5368709120,"},
        {"/four.c", 4294967296u, "\"NAME\":\"/four.c\", \"SIZE\":4294967296,"},
        {"/max.c", UINT64_MAX / 2, "\"NAME\":\"/max.c\", \"SIZE\":9223372036854775807,"},
        {"/q\"t.c", 4294967295u, "\"NAME\":\"/q\\\"t.c\", \"SIZE\":-1,"},
        {"/n\n\t\r\b\f\x01\x1f.c", 2147483648u, "\"NAME\":\"/n\\n\\t\\r\\b\\f\\u0001\\u001f.c\", \"SIZE\":-2147483648,"},
        {"/\xc3\xa9\x80\xff.c", 0, "\"NAME\":\"/\xc3\xa9\x80\xff.c\", \"SIZE\":0,"},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        ProjectTree tree;
        Insert(&tree, c.path, c.size);
        std::string file = dir.path() + "/p.qvp";
        ASSERT_EQ(WriteProjectFile(&tree, file.c_str()), 0);
        std::string text = ReadFileBytes(file);
        EXPECT_NE(text.find(c.written), std::string::npos) << text;
        // The file's entry comes last, after its folder, and TYPE is its last member.
        EXPECT_NE(text.find("\"TYPE\":\"FILE\"}\n}\n"), std::string::npos) << text;
        ProjectTree loaded;
        LoadOutcome outcome = LoadProjectFile(&loaded, file.c_str());
        EXPECT_EQ(outcome.status, LOAD_COMPLETE);
        // Compares folders and their sums too, so a size read back with the wrong sign would show
        // in several entries.
        EXPECT_EQ(Entries(&loaded), Entries(&tree));
    }
}

// Whatever does not fit is reported, never cut without a word.
TEST(ChunkWriter, ReportsWhatDoesNotFit) {
    const std::string key(100, 'k');
    struct Case {
        // The key and its two quotes take 102 characters and the final zero one more, so 103 bytes
        // are just enough and 102 are one too few.
        size_t size;
        bool truncated;
    } cases[] = {{256, false}, {103, false}, {102, true}, {10, true}};
    for (const Case& c : cases) {
        std::vector<char> chunk(c.size);
        ChunkWriter out(chunk.data(), chunk.size());
        out.Printf("\"%s\"", key.c_str());
        EXPECT_EQ(out.truncated, c.truncated) << c.size;
        // Holds for cut text as well: length counts what is in the buffer, not what was asked for,
        // and the text still ends in a zero.
        EXPECT_EQ(out.length, strlen(chunk.data())) << c.size;
        if (!c.truncated) {
            EXPECT_EQ(std::string(chunk.data()), "\"" + key + "\"");
        }
    }
}

// Four results are told apart: the value was taken, the key is not in the table, the value has the
// wrong form for its field (a string for SIZE), or it has the right form but names no known type.
// TYPE accepts both a string and a number.
TEST(ApplyField, StoresByKeyAndType) {
    // The fields are stored in the global g_item. The session needs no tree here, and the first
    // presence check relies on g_item starting out with no field marked.
    ProjectIoSession session(nullptr);
    const FieldTable* table = kItemRecord.fields;
    // Pairs of text and its length in characters, numbers included: ApplyField turns the digits
    // into a value itself.
    TextPair twelve{"12", 2}, big{"300", 3}, minusOne{"-1", 2}, huge{"5368709120", 10};
    TextPair file{"FILE", 4}, lower{"file", 4};
    EXPECT_EQ(ApplyField(table, "SIZE", EVENT_INTEGER, &twelve), APPLY_TAKEN);
    EXPECT_EQ(g_item.stats.size, 12u);
    EXPECT_EQ(g_item.presence, ITEM_SIZE);
    EXPECT_EQ(ApplyField(table, "LOC", EVENT_INTEGER, &minusOne), APPLY_TAKEN);
    EXPECT_EQ(g_item.stats.loc, 4294967295u) << "a negative count is its 32-bit unsigned form";
    // Above 2^32, so it would come out smaller if it passed through 32 bits.
    EXPECT_EQ(ApplyField(table, "LOC", EVENT_INTEGER, &huge), APPLY_TAKEN);
    EXPECT_EQ(g_item.stats.loc, 5368709120u);
    // Sets the marks back to SIZE alone, so that the check after TYPE sees exactly two bits.
    g_item.presence = ITEM_SIZE;
    EXPECT_EQ(ApplyField(table, "TYPE", EVENT_STRING, &file), APPLY_TAKEN);
    EXPECT_EQ(g_item.kind, 1);
    EXPECT_EQ(g_item.presence, ITEM_SIZE | ITEM_TYPE);
    // Cut to 8 bits, 300 would turn into 44; it is refused instead. The refusal also clears the
    // mark that the earlier "FILE" had set, so an entry with a good type followed by a bad one
    // counts as having none.
    EXPECT_EQ(ApplyField(table, "TYPE", EVENT_INTEGER, &big), APPLY_UNKNOWN_VALUE) << "300 does not fit 8 bits";
    EXPECT_EQ(g_item.presence, ITEM_SIZE) << "a type it does not know is no type";
    EXPECT_EQ(ApplyField(table, "TYPE", EVENT_STRING, &lower), APPLY_UNKNOWN_VALUE);
    // Keys are matched with their case, so "size" is an unknown key and not SIZE.
    EXPECT_EQ(ApplyField(table, "size", EVENT_INTEGER, &twelve), APPLY_NO_FIELD);
    // Null, and likewise the start of an array or object, comes without text, so the form has to
    // be refused before the pointer is used.
    EXPECT_EQ(ApplyField(table, "SIZE", EVENT_NULL, nullptr), APPLY_WRONG_FORM);
    EXPECT_EQ(ApplyField(table, "SIZE", EVENT_STRING, &twelve), APPLY_WRONG_FORM);
    EXPECT_EQ(ApplyField(table, "NAME", EVENT_INTEGER, &twelve), APPLY_WRONG_FORM);
    for (int event : {EVENT_ARRAY_BEGIN, EVENT_OBJECT_BEGIN}) {
        EXPECT_EQ(ApplyField(table, "SIZE", event, nullptr), APPLY_WRONG_FORM) << event;
    }
    EXPECT_EQ(g_item.stats.size, 12u) << "nothing stored by a value refused";
    TextPair name{"/x.c", 4};
    EXPECT_EQ(ApplyField(table, "NAME", EVENT_STRING, &name), APPLY_TAKEN);
    EXPECT_STREQ(g_item.stats.path, "/x.c");
}

TEST(ProjectReader, OneFileAndItsFolderLoads) {
    ProjectTree tree;
    LoadOutcome outcome = LoadText(&tree, kOneFileAndItsFolder);
    EXPECT_EQ(outcome.status, LOAD_COMPLETE);
    // Counts files, not entries: the document has two, and one of them is a folder.
    EXPECT_EQ(outcome.files, 1u);
    // The file holds no ratio; 0.25 is worked out on loading as 10 comment lines to 40 lloc.
    EXPECT_EQ(Entries(&tree), (Lines{"D D: 1234/56/40/10 0.25", "F D:/main.c 1234/56/40/10 0.25"}));
}

// Two entries of hand-written files, and what loads of them.
const std::string kEntryA = "\"ITEM\":{\"NAME\":\"/p/a.c\", \"SIZE\":1, \"TYPE\":\"FILE\"}";
// TYPE 1 is the number for FILE, so the two entries also cover both ways of writing the type.
const std::string kEntryB = "\"ITEM\":{\"NAME\":\"/p/b.c\", \"SIZE\":2, \"TYPE\":1}";
// The folders / and /p have no entries in the text: they come from the files' paths, and their
// size is 1 + 2 = 3.
const Lines kBoth = {"D / 3/0/0/0 0.00", "D /p 3/0/0/0 0.00", "F /p/a.c 1/0/0/0 0.00", "F /p/b.c 2/0/0/0 0.00"};
const Lines kOnlyB = {"D / 2/0/0/0 0.00", "D /p 2/0/0/0 0.00", "F /p/b.c 2/0/0/0 0.00"};

// A hand-written document loaded into an empty project.
struct ReaderCase {
    const char* label;
    std::string text;
    LoadStatus status;
    // Entries that were meant as files but gave none. Folder entries are not counted here,
    // although they add nothing to the tree either.
    uint32_t skipped;
    // What the tree holds afterwards, even when the load was rejected or broke off: entries
    // completed before that point stay.
    Lines entries;
};

void ExpectLoads(const std::vector<ReaderCase>& cases) {
    for (const ReaderCase& c : cases) {
        ProjectTree tree;
        LoadOutcome outcome = LoadText(&tree, c.text);
        EXPECT_EQ(outcome.status, c.status) << c.label;
        EXPECT_EQ(outcome.skipped, c.skipped) << c.label;
        EXPECT_EQ(Entries(&tree), c.entries) << c.label;
    }
}

// An entry takes effect when its object closes, so the order of its members is free, the last of
// repeated values wins, and an entry that breaks off halfway adds nothing. Files are listed in the
// order they were read. Folder entries create no folder: /p/a.c with type 2 leaves no trace.
TEST(ProjectReader, EntriesOfHandWrittenFiles) {
    const std::string& a = kEntryA;
    const std::string& b = kEntryB;
    const Lines& both = kBoth;
    const Lines& onlyB = kOnlyB;
    // The value of an unknown key is passed over whole, and an ITEM inside it does not count. If
    // that leaves no ITEM at all, the document is no project; beside a real entry it is ignored.
    // Block comments are accepted but a line comment stops the load, with the entry before it
    // kept. A byte order mark is accepted at the very start and is damage anywhere later.
    ExpectLoads({
        {"empty file", "", LOAD_COMPLETE, 0, {}},
        {"white space only", " \n", LOAD_COMPLETE, 0, {}},
        {"a comment only", " /* nothing yet */\n", LOAD_COMPLETE, 0, {}},
        {"empty object", "{}", LOAD_COMPLETE, 0, {}},
        {"empty object with a comment", "{ /* none */ }\n", LOAD_COMPLETE, 0, {}},
        {"two files", "{" + a + "," + b + "}", LOAD_COMPLETE, 0, both},
        {"other order and a DIR entry", "{" + b + ",\"ITEM\":{\"TYPE\":\"DIR\",\"NAME\":\"/p\"}," + a + "}", LOAD_COMPLETE,
         0, {"D / 3/0/0/0 0.00", "D /p 3/0/0/0 0.00", "F /p/b.c 2/0/0/0 0.00", "F /p/a.c 1/0/0/0 0.00"}},
        {"a folder entry without a name is not skipped", "{\"ITEM\":{\"TYPE\":\"DIR\"}," + b + "}", LOAD_COMPLETE, 0,
         onlyB},
        {"lower-case type", "{\"ITEM\":{\"NAME\":\"/p/a.c\",\"TYPE\":\"file\"}," + b + "}", LOAD_COMPLETE, 1, onlyB},
        {"unknown type", "{\"ITEM\":{\"NAME\":\"/p/a.c\",\"TYPE\":\"FOLDER\"}," + b + "}", LOAD_COMPLETE, 1, onlyB},
        {"a later unknown type undoes FILE", "{\"ITEM\":{\"NAME\":\"/p/a.c\",\"TYPE\":1,\"TYPE\":\"X\"}," + b + "}",
         LOAD_COMPLETE, 1, onlyB},
        {"type number beyond 255", "{\"ITEM\":{\"NAME\":\"/p/a.c\",\"TYPE\":300}," + b + "}", LOAD_COMPLETE, 1, onlyB},
        {"no type", "{\"ITEM\":{\"NAME\":\"/p/a.c\",\"SIZE\":1}," + b + "}", LOAD_COMPLETE, 1, onlyB},
        {"no name", "{\"ITEM\":{\"SIZE\":1,\"TYPE\":1}," + b + "}", LOAD_COMPLETE, 1, onlyB},
        {"type 2 is a directory", "{\"ITEM\":{\"NAME\":\"/p/a.c\",\"TYPE\":2}," + b + "}", LOAD_COMPLETE, 0, onlyB},
        {"comment between members", "{\"ITEM\":{\"NAME\":\"/p/b.c\", /* note */ \"SIZE\":2, \"TYPE\":1}}",
         LOAD_COMPLETE, 0, onlyB},
        {"line comment", "{" + b + ", // note\n" + a + "}", LOAD_REJECTED, 0, onlyB},
        {"unknown key", "{\"ITEM\":{\"NAME\":\"/p/b.c\",\"RATIO\":0.5,\"SIZE\":2,\"TYPE\":1}}", LOAD_COMPLETE, 0, onlyB},
        {"broken off in the third entry", "{" + a + "," + b + ",\"ITEM\":{\"NAME\":\"/p/c.c\",\"SI", LOAD_INCOMPLETE, 0,
         both},
        {"later value wins", "{\"ITEM\":{\"NAME\":\"/x/y.c\",\"NAME\":\"/p/b.c\",\"SIZE\":9,\"SIZE\":2,\"TYPE\":1}}",
         LOAD_COMPLETE, 0, onlyB},
        {"an unknown key's object is passed over whole",
         "{\"ITEM\":{\"NAME\":\"/p/b.c\",\"TYPE\":1,\"X\":{\"q\":[{},{\"SIZE\":7}],\"ITEM\":{}},\"SIZE\":2}}",
         LOAD_COMPLETE, 0, onlyB},
        {"an unknown key's array keeps the entries after it",
         "{\"ITEM\":{\"NAME\":\"/p/a.c\",\"V\":[[1],{\"a\":2}],\"SIZE\":1,\"TYPE\":\"FILE\"}," + b + "}", LOAD_COMPLETE,
         0, both},
        {"ITEM with a string value", "{\"ITEM\":\"x\"," + b + "}", LOAD_COMPLETE, 1, onlyB},
        {"ITEM with an array value, entries inside it not read",
         "{\"ITEM\":[{\"NAME\":\"/p/a.c\",\"TYPE\":1}]," + b + "}", LOAD_COMPLETE, 1, onlyB},
        {"ITEM nested under another key is passed over with it", "{\"OTHER\":{" + b + "}}", LOAD_NOT_PROJECT, 0, {}},
        {"ITEM nested under another key beside a real one", "{\"OTHER\":[{" + a + "}]," + b + "}", LOAD_COMPLETE, 0,
         onlyB},
        {"an ITEM member inside an entry makes no later object an entry",
         "[{\"ITEM\":{\"NAME\":\"/p/b.c\",\"SIZE\":2,\"TYPE\":\"FILE\",\"ITEM\":0}},{\"NAME\":\"/p/a.c\",\"TYPE\":\"FILE\"}]",
         LOAD_COMPLETE, 0, onlyB},
        {"a byte order mark at the start", "\xEF\xBB\xBF{" + b + "}", LOAD_COMPLETE, 0, onlyB},
        {"a byte order mark alone", "\xEF\xBB\xBF", LOAD_COMPLETE, 0, {}},
        {"a byte order mark later is damage", "{" + b + "}\xEF\xBB\xBF", LOAD_REJECTED, 0, onlyB},
    });
}

// Names a hand-written file may hold: those that make no file are skipped.
TEST(ProjectReader, NamesOfHandWrittenFiles) {
    // A name needs at least one folder and a file name, and no segment may be empty, "." or "..".
    // So "bare.c", "/p//a.c" and "/p/a.c/" are skipped, while "src/a.c" loads with src as its top
    // folder. Dots within a longer segment, as in "..b.c", are ordinary characters.
    const std::string& a = kEntryA;
    const std::string& b = kEntryB;
    const Lines& both = kBoth;
    const Lines& onlyB = kOnlyB;
    // A skipped entry does not stop the load: b.c after it is still read. A clash with the tree is
    // settled in favour of what is there: of two entries for /p/b.c the first keeps its size 2 and
    // the second, with size 5, is skipped; a path that uses b.c as a folder is skipped too.
    ExpectLoads({
        {"a .. segment", "{\"ITEM\":{\"NAME\":\"/p/../etc/passwd\",\"TYPE\":1}," + b + "}", LOAD_COMPLETE, 1, onlyB},
        {"a . segment", "{\"ITEM\":{\"NAME\":\"/p/./a.c\",\"TYPE\":1}," + b + "}", LOAD_COMPLETE, 1, onlyB},
        {"a name ending in ..", "{\"ITEM\":{\"NAME\":\"/p/..\",\"TYPE\":1}," + b + "}", LOAD_COMPLETE, 1, onlyB},
        {"dots inside names are names", "{\"ITEM\":{\"NAME\":\"/p/..b.c\",\"TYPE\":1}}", LOAD_COMPLETE, 0,
         {"D / 0/0/0/0 0.00", "D /p 0/0/0/0 0.00", "F /p/..b.c 0/0/0/0 0.00"}},
        {"outermost array", "[{" + a + "},{" + b + "}]", LOAD_COMPLETE, 0, both},
        {"a scalar ITEM opens nothing later", "[{\"ITEM\":1},{\"NAME\":\"/p/a.c\",\"TYPE\":1},{" + b + "}]",
         LOAD_COMPLETE, 1, onlyB},
        {"long key", "{\"ITEM\":{\"" + std::string(300, 'K') + "\":1,\"NAME\":\"/p/b.c\",\"SIZE\":2,\"TYPE\":1}}",
         LOAD_COMPLETE, 0, onlyB},
        {"escaped name", "{\"ITEM\":{\"NAME\":\"/p/\\u00e9.c\",\"TYPE\":\"FILE\"}}", LOAD_COMPLETE, 0,
         {"D / 0/0/0/0 0.00", "D /p 0/0/0/0 0.00", "F /p/\xc3\xa9.c 0/0/0/0 0.00"}},
        {"same path twice: the first is kept, the second skipped", "{" + b + ",\"ITEM\":{\"NAME\":\"/p/b.c\",\"SIZE\":5,\"TYPE\":1}}",
         LOAD_COMPLETE, 1, onlyB},
        {"bare name", "{\"ITEM\":{\"NAME\":\"bare.c\",\"TYPE\":1}," + b + "}", LOAD_COMPLETE, 1, onlyB},
        {"empty name", "{\"ITEM\":{\"NAME\":\"\",\"TYPE\":1}," + b + "}", LOAD_COMPLETE, 1, onlyB},
        {"empty segment", "{\"ITEM\":{\"NAME\":\"/p//a.c\",\"TYPE\":1}," + b + "}", LOAD_COMPLETE, 1, onlyB},
        {"trailing slash", "{\"ITEM\":{\"NAME\":\"/p/a.c/\",\"TYPE\":1}," + b + "}", LOAD_COMPLETE, 1, onlyB},
        {"a path through a file", "{" + b + ",\"ITEM\":{\"NAME\":\"/p/b.c/x.c\",\"TYPE\":1}}", LOAD_COMPLETE, 1, onlyB},
        {"an ITEM object without members", "{\"ITEM\":{}," + b + "}", LOAD_COMPLETE, 1, onlyB},
        {"relative names load as they did", "{\"ITEM\":{\"NAME\":\"src/a.c\",\"SIZE\":4,\"TYPE\":1}}", LOAD_COMPLETE, 0,
         {"D src 4/0/0/0 0.00", "F src/a.c 4/0/0/0 0.00"}},
        {"size as a string", "{\"ITEM\":{\"NAME\":\"/p/b.c\",\"SIZE\":\"2\",\"TYPE\":1}}", LOAD_REJECTED, 0, {}},
    });
}

// A known field's value not in its form stops the load at the value's first
// byte, whatever follows; what is not a project is told apart from damage.
TEST(ProjectReader, ValuesNotInTheirFormStopTheLoadAtTheirFirstByte) {
    // One finished entry and a second one left open after its TYPE, so the member under test falls
    // inside the second entry.
    const std::string a = "{\"ITEM\":{\"NAME\":\"/p/a.c\",\"SIZE\":1,\"TYPE\":1},\n \"ITEM\":{\"NAME\":\"/p/b.c\",\"TYPE\":1,";
    struct Case {
        const char* value;  // placed after `a` as "SIZE":value, then the entry closes
    } rejected[] = {
        {"[{}]"}, {"[1]"}, {"{}"}, {"\"2\""}, {"1.5"}, {"1.0"}, {"1e3"}, {"1e400"}, {"true"}, {"null"},
        {"18446744073709551616"}, {"99999999999999999999"}, {"-99999999999999999999"}, {"-2147483649"},
    };
    // Whole numbers written as 1.0 or 1e3 are refused like 1.5, because the form counts and not
    // the value. The range ends at both sides: 18446744073709551616 is 2^64, one too many for 64
    // bits, and -2147483649 is one below the smallest signed 32-bit number.
    for (const Case& c : rejected) {
        ProjectTree tree;
        std::string text = a + "\"SIZE\":" + c.value + "},\n \"ITEM\":{\"NAME\":\"/p/c.c\",\"TYPE\":1}}";
        LoadOutcome outcome = LoadText(&tree, text);
        EXPECT_EQ(outcome.status, LOAD_REJECTED) << c.value;
        // The text "SIZE": with its quotes and colon takes 7 characters, so the value starts 7
        // bytes after the prefix.
        EXPECT_EQ(outcome.offset, a.size() + 7) << c.value;
        EXPECT_EQ(outcome.files, 1u) << c.value << ": the entries before stay, none after";
    }
    // The same rule for the remaining fields: a name that is no string, a type that is neither
    // string nor number, counts that are not whole numbers.
    const std::string others[] = {"\"NAME\":12", "\"NAME\":[\"/p/b.c\"]", "\"TYPE\":null", "\"TYPE\":{\"v\":1}",
                                  "\"LOC\":false", "\"COMML\":\"3\"", "\"LLOC\":-0.5"};
    for (const std::string& member : others) {
        ProjectTree tree;
        LoadOutcome outcome = LoadText(&tree, a + member + "}}");
        EXPECT_EQ(outcome.status, LOAD_REJECTED) << member;
        // The first colon of the member ends its key, so the value begins one byte later.
        EXPECT_EQ(outcome.offset, a.size() + member.find(':') + 1) << member;
    }

    // Counts as an earlier version wrote them, and as far as 64 bits go.
    struct Count {
        const char* written;
        // Negative numbers come back with 2^32 added, -2147483648 as 2147483648. Positive ones are
        // read as unsigned, which is why 2^63 and 2^64 - 1 are in range.
        uint64_t read;
    } counts[] = {
        {"0", 0}, {"-0", 0}, {"-1", 4294967295u}, {"-2147483648", 2147483648u}, {"4294967296", 4294967296u},
        {"9223372036854775808", 9223372036854775808u}, {"18446744073709551615", 18446744073709551615u},
    };
    for (const Count& c : counts) {
        ProjectTree tree;
        LoadOutcome outcome = LoadText(&tree, std::string("{\"ITEM\":{\"NAME\":\"/a.c\",\"TYPE\":1,\"LOC\":") + c.written +
                                                  " }}");
        ASSERT_TRUE(LoadedWhole(outcome)) << c.written;
        // Entry 0 is the folder /, so the file is entry 1.
        EXPECT_EQ(TreeStatsAt(&tree, 1)->loc, c.read) << c.written;
    }
}

// What tells damage from a foreign file is whether an ITEM key has been seen: before it, any error
// or early end means "not a project"; after it, the same error is a rejection and an early end is
// "incomplete". An empty object loads as an empty project, but "{}x" and "[]" do not. An ITEM with
// the value 5 is enough to make a project, though it adds no file.
TEST(ProjectReader, WhatIsNoProjectIsToldApart) {
    struct Case {
        const char* text;
        LoadStatus status;
    } cases[] = {
        {"{\"name\":\"demo\"}", LOAD_NOT_PROJECT},
        {"[1,2,3]", LOAD_NOT_PROJECT},
        {"[]", LOAD_NOT_PROJECT},
        {"{", LOAD_NOT_PROJECT},
        {"/* open", LOAD_NOT_PROJECT},
        {"hello\n", LOAD_NOT_PROJECT},
        {"{\"list\":[1,2,@", LOAD_NOT_PROJECT},
        {"{}x", LOAD_NOT_PROJECT},
        {"{\"ITEM\":@", LOAD_REJECTED},
        {"{\"ITEM\":{\"NAME\":\"/a.c\"", LOAD_INCOMPLETE},
        {"{\"ITEM\":5}", LOAD_COMPLETE},
    };
    for (const Case& c : cases) {
        ProjectTree tree;
        EXPECT_EQ(LoadText(&tree, c.text).status, c.status) << c.text;
        EXPECT_EQ(TreeCount(&tree), 0u) << c.text;
    }
}

TEST(ProjectReader, SkippedEntriesAreCountedFromTheirFirstByte) {
    const std::string good = "\"ITEM\":{\"NAME\":\"/p/b.c\",\"TYPE\":1}";
    // A usable entry, then a name without a folder, then an ITEM that is no object: two are
    // skipped.
    const std::string text = "{" + good + ",\n \"ITEM\":{\"NAME\":\"a.c\",\"TYPE\":1},\n \"ITEM\":\"x\"}";
    ProjectTree tree;
    LoadOutcome outcome = LoadText(&tree, text);
    EXPECT_EQ(outcome.status, LOAD_COMPLETE);
    // LOAD_COMPLETE says that the text was read to its end; LoadedWhole also asks that nothing was
    // skipped.
    EXPECT_FALSE(LoadedWhole(outcome));
    EXPECT_EQ(outcome.skipped, 2u);
    // The offset is that of the entry's opening brace, not of the key ITEM before it.
    EXPECT_EQ(outcome.firstSkipped, text.find("{\"NAME\":\"a.c\""));
    EXPECT_EQ(SkippedText(outcome), "2 entries could not be used (the first at byte " +
                                        std::to_string(outcome.firstSkipped) + ")");
    EXPECT_EQ(outcome.files, 1u);
}

TEST(ProjectReader, RejectionReportsTheByteAndTheEntriesBefore) {
    ProjectTree tree;
    // Byte 150 is where the LLOC value of the second entry would start. The folder's entry before
    // it is complete but is no file, so files stays 0.
    std::string text = std::string(kOneFileAndItsFolder).substr(0, 150) + "@";
    LoadOutcome outcome = LoadText(&tree, text);
    EXPECT_EQ(outcome.status, LOAD_REJECTED);
    EXPECT_EQ(outcome.offset, 150u);
    EXPECT_EQ(outcome.files, 0u);
    // The project is whole and the stray character comes after 200 spaces, so its offset is right
    // only if the count runs on from block to block. The file read before it stays loaded.
    std::string late = std::string(kOneFileAndItsFolder) + std::string(200, ' ') + "x";
    outcome = LoadText(&tree, late);
    EXPECT_EQ(outcome.status, LOAD_REJECTED);
    EXPECT_EQ(outcome.offset, late.size() - 1) << "past the first 128-byte block";
    EXPECT_EQ(outcome.files, 1u);
}

TEST(ProjectReader, SaveThenLoadLeavesNoValuesBehind) {
    ScratchDir dir;
    ProjectTree tree;
    Insert(&tree, "/p/a.c", 77, 7, 7, 7);
    std::string file = dir.path() + "/p.qvp";
    ASSERT_EQ(WriteProjectFile(&tree, file.c_str()), 0);
    ProjectTree loaded;
    // This entry gives no counts, so a 77 or 7 left over from the save before it would show up in
    // place of the zeros.
    LoadText(&loaded, "{\"ITEM\":{\"NAME\":\"/p/b.c\",\"TYPE\":1}}");
    EXPECT_EQ(Entries(&loaded), (Lines{"D / 0/0/0/0 0.00", "D /p 0/0/0/0 0.00", "F /p/b.c 0/0/0/0 0.00"}));
}

TEST(ProjectFile, RoundTripOfOddNames) {
    ScratchDir dir;
    ProjectTree tree;
    // Names that need escaping, bytes that are not valid UTF-8, a file name of over 4000
    // characters and a space in a folder name.
    const std::string names[] = {
        "/p/q\"uote.c", "/p/back\\slash.c", "/p/new\nline.c", "/p/tab\t.c", "/p/\x80\x9f\xc0\xff.c",
        "/p/ctl\x01\x7f.c", "/p/" + std::string(4000, 'L') + ".c", "/p/sp ace/x.c"};
    // A different size for each file, so two entries that changed places would be noticed.
    uint32_t size = 1;
    for (const std::string& n : names) Insert(&tree, n, size++, 3, 2, 1);
    std::string file = dir.path() + "/odd.qvp";
    ASSERT_EQ(WriteProjectFile(&tree, file.c_str()), 0);
    ProjectTree loaded;
    LoadOutcome outcome = LoadProjectFile(&loaded, file.c_str());
    EXPECT_EQ(outcome.status, LOAD_COMPLETE);
    EXPECT_EQ(outcome.files, 8u);
    EXPECT_EQ(Entries(&loaded), Entries(&tree));
    // Saving the loaded project gives the same bytes.
    std::string again = dir.path() + "/again.qvp";
    ASSERT_EQ(WriteProjectFile(&loaded, again.c_str()), 0);
    EXPECT_EQ(ReadFileBytes(again), ReadFileBytes(file));
}

// A second project loads beside the first and is freed again; the first is
// untouched and still saves as it was. Loads and saves on two threads at
// once each get their own project whole (they take turns).
TEST(ProjectFile, ASecondProjectLoadsBesideTheFirst) {
    // Project a is small apart from its 3000 files in more/, and b has 3000 more with other
    // counts, so parts of one that ended up in the other would break the comparisons.
    ScratchDir dir;
    ProjectTree a, b;
    Insert(&a, "/a/one.c", 10, 2, 1, 1);
    Insert(&a, "/a/sub/two.c", 20, 4, 3, 0);
    for (int i = 0; i < 3000; ++i) {
        Insert(&a, "/a/more/m" + std::to_string(i) + ".c", 3 * i, i, i, 0);
        Insert(&b, "/b/f" + std::to_string(i) + ".c", i, i, i / 2, i / 3);
    }
    const std::string fileA = dir.path() + "/a.qvp", fileB = dir.path() + "/b.qvp";
    ASSERT_EQ(WriteProjectFile(&a, fileA.c_str()), 0);
    ASSERT_EQ(WriteProjectFile(&b, fileB.c_str()), 0);

    ProjectTree current;
    ASSERT_EQ(LoadProjectFile(&current, fileA.c_str()).status, LOAD_COMPLETE);
    {
        // On the heap, so that it can be freed while the first project is still in use. The
        // comparison after the delete shows that the first one held nothing of it.
        auto* old = new ProjectTree;
        ASSERT_EQ(LoadProjectFile(old, fileB.c_str()).status, LOAD_COMPLETE);
        EXPECT_EQ(Entries(old), Entries(&b));
        delete old;
    }
    EXPECT_EQ(Entries(&current), Entries(&a));
    const std::string again = dir.path() + "/again.qvp";
    ASSERT_EQ(WriteProjectFile(&current, again.c_str()), 0);
    EXPECT_EQ(ReadFileBytes(again), ReadFileBytes(fileA));

    // Loads the file, compares the tree, saves it to memory and compares the bytes, up to 20
    // times. The outcome goes through a flag that belongs to one thread alone, and the first
    // mismatch ends the rounds.
    auto work = [&](const std::string& file, ProjectTree* expected, bool* same) {
        *same = true;
        for (int round = 0; round < 20 && *same; ++round) {
            ProjectTree loaded;
            *same = LoadProjectFile(&loaded, file.c_str()).status == LOAD_COMPLETE &&
                    Entries(&loaded) == Entries(expected);
            char* text = nullptr;
            size_t length = 0;
            // Saves to a memory stream instead of a file, so both threads can write without
            // sharing a target. Its text is read after the close, which sets the pointer and the
            // length.
            FILE* out = open_memstream(&text, &length);
            *same = *same && WriteProjectStream(&loaded, out) == 0;
            fclose(out);
            *same = *same && std::string(text, length) == ReadFileBytes(file);
            free(text);
        }
    };
    bool sameA = false, sameB = false;
    // The threads copy the file names but point to the trees and flags, which live in this
    // function until both joins are done.
    std::thread first(work, fileA, &a, &sameA), second(work, fileB, &b, &sameB);
    // The flags may be read only after the joins; before that the threads still write them.
    first.join();
    second.join();
    EXPECT_TRUE(sameA);
    EXPECT_TRUE(sameB);
}

TEST(ProjectFile, EmptyProjectSavesAsZeroBytesAndLoadsEmpty) {
    ScratchDir dir;
    ProjectTree tree;
    std::string file = dir.path() + "/empty.qvp";
    // The opening brace is written with the first entry, so a project without entries leaves the
    // file at zero bytes.
    ASSERT_EQ(WriteProjectFile(&tree, file.c_str()), 0);
    EXPECT_EQ(ReadFileBytes(file), "");
    ProjectTree loaded;
    // The tree is not empty before the load: a file without entries replaces the old contents with
    // nothing and does not leave them in place.
    Insert(&loaded, "/x/y.c", 1);
    LoadOutcome outcome = LoadProjectFile(&loaded, file.c_str());
    EXPECT_EQ(outcome.status, LOAD_COMPLETE);
    EXPECT_EQ(TreeCount(&loaded), 0u);
}

// None of these may block (a FIFO waits for a writer, /dev/zero never ends)
// or empty the project.
TEST(ProjectFile, FilesThatCannotBeOpenedLeaveTheProject) {
    ScratchDir dir;
    ProjectTree tree;
    // Gives the three entries /, /x and /x/y.c, which have to be there after each of the failed
    // loads.
    Insert(&tree, "/x/y.c", 1);
    std::string fifo = dir.path() + "/fifo.qvp";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string zero = dir.path() + "/zero.qvp";
    ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
    struct Case {
        std::string path;
        // Either an errno value or one of the project's own codes, for files that exist but are
        // refused because of their kind.
        int error;
    } cases[] = {
        {dir.path() + "/missing.qvp", ENOENT},
        {dir.path(), EISDIR},
        {fifo, ERROR_NOT_REGULAR},
        {zero, ERROR_NOT_REGULAR},
        {"/dev/null", ERROR_NOT_REGULAR},
        {"/proc/self/status", ERROR_PSEUDO_FILE},
    };
    for (const Case& c : cases) {
        // Where /proc cannot be read, this case would fail for another reason, so it is left out.
        if (c.path.compare(0, 6, "/proc/") == 0 && access(c.path.c_str(), R_OK) != 0) continue;
        // The same tree goes through all cases, so a load that emptied it before opening the file
        // would be caught by the count.
        LoadOutcome outcome = LoadProjectFile(&tree, c.path.c_str());
        EXPECT_EQ(outcome.status, LOAD_OPEN_FAILED) << c.path;
        EXPECT_EQ(outcome.error, c.error) << c.path;
        EXPECT_EQ(TreeCount(&tree), 3u) << c.path;
    }
}

TEST(ProjectReader, NulEscapeIsDamageAtItsLastDigit) {
    ProjectTree tree;
    std::string text = "{\"ITEM\":{\"NAME\":\"/e/ok.c\",\"TYPE\":1},\"ITEM\":{\"NAME\":\"/e/a\\u0000b.c\",\"TYPE\":1}}";
    LoadOutcome outcome = LoadText(&tree, text);
    EXPECT_EQ(outcome.status, LOAD_REJECTED);
    // The backslash is at 0, the u at 1 and the four digits at 2 to 5. Paths are zero-terminated
    // strings, so a zero accepted here would cut the name to "/e/a".
    EXPECT_EQ(outcome.offset, text.find("\\u0000") + 5);
    EXPECT_EQ(Entries(&tree), (Lines{"D / 0/0/0/0 0.00", "D /e 0/0/0/0 0.00", "F /e/ok.c 0/0/0/0 0.00"}));
}

// Names of the files in a folder, to see that no temporary is left.
std::vector<std::string> Listing(const std::string& dir) {
    std::vector<std::string> names;
    DIR* d = opendir(dir.c_str());
    while (struct dirent* e = readdir(d)) {
        if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
    }
    closedir(d);
    // readdir gives the names in no fixed order; sorted, two listings can be compared.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ProjectFile, AFailedSaveLeavesThePreviousFile) {
    ScratchDir dir;
    ProjectTree tree;
    // Fifty entries come to well over the 1000 bytes that the limit below allows, so the save
    // breaks off partway.
    for (int i = 0; i < 50; ++i) Insert(&tree, "/p/file" + std::to_string(i) + ".c", 100);
    std::string file = dir.Write("keep.qvp", "old contents");
    // A full disk, by the file size limit.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    struct rlimit tight = old;
    // Lowers the soft limit alone; the hard limit stays, so the old value can be set again
    // afterwards.
    tight.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &tight);
    int error = WriteProjectFile(&tree, file.c_str());
    // Set back before the checks, since the limit holds for any file this process writes.
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(ReadFileBytes(file), "old contents");
    // The listing shows that the unfinished file was removed as well.
    EXPECT_EQ(Listing(dir.path()), (std::vector<std::string>{"keep.qvp"}));
    // A folder in the way, and a folder that does not exist.
    std::string folder = dir.MakeDir("taken.qvp");
    EXPECT_NE(WriteProjectFile(&tree, folder.c_str()), 0);
    EXPECT_EQ(WriteProjectFile(&tree, (dir.path() + "/no/such/p.qvp").c_str()), ENOENT);
    EXPECT_EQ(Listing(dir.path()), (std::vector<std::string>{"keep.qvp", "taken.qvp"}));
    // The real save replaces the file and keeps its mode.
    chmod(file.c_str(), 0640);
    ASSERT_EQ(WriteProjectFile(&tree, file.c_str()), 0);
    struct stat st;
    stat(file.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // The file no longer begins with "old contents" but with the opening brace of a project.
    EXPECT_EQ(ReadFileBytes(file).substr(0, 1), "{");
}

// Where a save writes, and what it refuses to replace. Each case starts from
// a fresh folder; `make` lays out what is there before the save to `target`.
TEST(ProjectFile, SaveFollowsLinksAndReplacesOnlyRegularFiles) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas capture nothing and get the folder as their
        // argument.
        void (*make)(const ScratchDir& dir);
        // Path below the fresh folder, or null for the name of 255 bytes that is put together
        // further down.
        const char* target;
        int error;            // the save's result
        const char* written;  // the file that then holds the project, or null
    } cases[] = {
        {"a link to a file", [](const ScratchDir& d) {
             d.Write("real.qvp", "old");
             ASSERT_EQ(symlink("real.qvp", (d.path() + "/link.qvp").c_str()), 0);
         }, "link.qvp", 0, "real.qvp"},
        {"a chain of links into a subfolder", [](const ScratchDir& d) {
             d.Write("sub/real.qvp", "old");
             // A relative link is followed from the folder it lies in: link.qvp leads to
             // sub/hop.qvp, and the target real.qvp of that one means sub/real.qvp, not a file
             // beside link.qvp.
             ASSERT_EQ(symlink("sub/hop.qvp", (d.path() + "/link.qvp").c_str()), 0);
             ASSERT_EQ(symlink("real.qvp", (d.path() + "/sub/hop.qvp").c_str()), 0);
         }, "link.qvp", 0, "sub/real.qvp"},
        {"a dangling link", [](const ScratchDir& d) {
             // Its target does not exist yet; the save creates new.qvp and leaves the link
             // pointing to it.
             ASSERT_EQ(symlink("new.qvp", (d.path() + "/link.qvp").c_str()), 0);
         }, "link.qvp", 0, "new.qvp"},
        {"a loop of links", [](const ScratchDir& d) {
             ASSERT_EQ(symlink("b.qvp", (d.path() + "/a.qvp").c_str()), 0);
             ASSERT_EQ(symlink("a.qvp", (d.path() + "/b.qvp").c_str()), 0);
         }, "a.qvp", ELOOP, nullptr},
        {"a FIFO", [](const ScratchDir& d) {
             ASSERT_EQ(mkfifo((d.path() + "/fifo.qvp").c_str(), 0600), 0);
         }, "fifo.qvp", ERROR_NOT_REGULAR, nullptr},
        {"a link to a device", [](const ScratchDir& d) {
             ASSERT_EQ(symlink("/dev/null", (d.path() + "/null.qvp").c_str()), 0);
         }, "null.qvp", ERROR_NOT_REGULAR, nullptr},
        {"a folder", [](const ScratchDir& d) { d.MakeDir("taken.qvp"); }, "taken.qvp", EISDIR, nullptr},
        {"a name of 255 bytes", [](const ScratchDir&) {}, nullptr, 0, nullptr},
    };
    // 251 + 4 = 255 bytes, the longest file name that common Linux file systems take. A temporary
    // file named by adding something to it would be too long.
    const std::string longName = std::string(251, 'n') + ".qvp";
    for (const Case& c : cases) {
        ScratchDir dir;
        c.make(dir);
        // Taken after the case is laid out, so that a refused save can be checked for files it
        // added or removed.
        std::vector<std::string> before = Listing(dir.path());
        ProjectTree tree;
        Insert(&tree, "/p/a.c", 7);
        std::string target = dir.path() + "/" + (c.target ? c.target : longName);
        EXPECT_EQ(WriteProjectFile(&tree, target.c_str()), c.error) << c.what;
        struct stat st;
        if (c.error != 0) {
            EXPECT_EQ(Listing(dir.path()), before) << c.what << ": nothing changes";
            continue;
        }
        const std::string written = c.written ? dir.path() + "/" + c.written : target;
        EXPECT_EQ(ReadFileBytes(written).substr(0, 1), "{") << c.what;
        // The cases that succeed with a given target all save through a link; the long name is a
        // plain file and has none to check.
        if (c.target != nullptr) {
            // lstat looks at the link itself, where stat would report the file behind it.
            ASSERT_EQ(lstat(target.c_str(), &st), 0);
            EXPECT_TRUE(S_ISLNK(st.st_mode)) << c.what << ": the link stays a link";
        }
    }
    // The device must still be a character device: had the save put its new file in place of
    // /dev/null, a regular file would be found here.
    struct stat st;
    ASSERT_EQ(stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST(ProjectFile, SaveKeepsOwnerAndGroupWhereItMay) {
    // Without root the chown below would fail, so the test is skipped and not reported as an
    // error.
    if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to someone else";
    ScratchDir dir;
    std::string file = dir.Write("theirs.qvp", "old");
    // Plain numbers; no user or group with these ids has to exist.
    ASSERT_EQ(chown(file.c_str(), 1234, 5678), 0);
    ASSERT_EQ(chmod(file.c_str(), 0604), 0);
    ProjectTree tree;
    Insert(&tree, "/p/a.c", 7);
    ASSERT_EQ(WriteProjectFile(&tree, file.c_str()), 0);
    struct stat st;
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    // A file newly made by root would belong to root, so the owner, group and mode have to be
    // carried over from the file that is replaced.
    EXPECT_EQ(st.st_uid, 1234u);
    EXPECT_EQ(st.st_gid, 5678u);
    // The mask 07777 also covers the set-id and sticky bits, so the save may not add any of those.
    EXPECT_EQ(st.st_mode & 07777, 0604u);
}

}  // namespace
