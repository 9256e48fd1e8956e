/*
 * Checks that the reader accepts exactly the streams that fit the backup layout and returns an
 * empty optional for everything else. Fixture files and writer output cover valid input, and
 * cutting or extending them covers damaged input. For precise damage, Stream assembles the same
 * records by hand from fields that a test can change one at a time. Its unchanged output is
 * compared with the writer's, which ties the hand-made cases to a readable stream.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "NrbfTestSupport.h"
#include "platform/nrbf/NrbfOutput.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

namespace hr {
namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;
using Bytes = std::vector<std::uint8_t>;

std::optional<NrbfRecord> ReadBackup(const Bytes& bytes) {
  return NrbfReader(test::BackupLayout()).Read(bytes);
}

TEST(NrbfReader, ReadsWhatBinaryFormatterWrote) {
  for (const auto& c : test::FixtureCases()) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = test::Fixture(c.name);
    // Fixture returns no bytes when the file cannot be read, so a missing fixture fails here and
    // not as a reader error.
    ASSERT_FALSE(bytes.empty());
    const auto record = ReadBackup(bytes);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(*record, c.expected);
  }
}

TEST(NrbfReader, EveryTruncationAndAnyTrailingByteIsUnreadable) {
  std::vector<Bytes> files;
  for (const auto& c : test::FixtureCases()) files.push_back(test::Fixture(c.name));
  // Adds a file with non-ASCII text, so some of the cuts fall in the middle of a UTF-8 character.
  files.push_back(*NrbfWriter(test::BackupLayout()).Write({{"Größe", "b"}, {1, 2}, "t", 1.0f}));
  for (const auto& file : files) {
    // Starts at the empty prefix and stops one byte short of the whole file, which is readable.
    for (std::size_t size = 0; size < file.size(); ++size) {
      const Bytes prefix(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
      ASSERT_FALSE(ReadBackup(prefix).has_value()) << "prefix of " << size << " bytes";
    }
    Bytes longer = file;
    longer.push_back(0);
    EXPECT_FALSE(ReadBackup(longer).has_value());
  }
}

TEST(NrbfReader, RefusesAnotherLayout) {
  const Bytes bytes = test::Fixture("one.bin");
  auto otherClass = test::BackupLayout();
  otherClass.className = "OtherData";
  EXPECT_FALSE(NrbfReader(otherClass).Read(bytes).has_value());
  auto reordered = test::BackupLayout();
  // The same four names with the last two swapped: the order of members is part of the layout, not
  // just the set of names.
  std::swap(reordered.memberNames[2], reordered.memberNames[3]);
  EXPECT_FALSE(NrbfReader(reordered).Read(bytes).has_value());
  // The library name names an assembly, not a layout.
  auto otherLibrary = test::BackupLayout();
  otherLibrary.libraryName = "Elsewhere";
  EXPECT_TRUE(NrbfReader(otherLibrary).Read(bytes).has_value());
}

// Builds the stream NrbfWriter writes for {"Level"}, {3}, "abc", 12.5, with each part open to
// hostile values.
struct Stream {
  // Changes only the count that is written. Root still writes four names and four values, so
  // another number contradicts what follows.
  std::int32_t rootMembers = 4;
  // Object ids in this stream: 1 is the root, 2 the library, 3 the string list, 4 the integer
  // list, 5 this text, 6 and 7 the items arrays, and 8 the list's one string. Records a test adds
  // need an unused id unless the clash is intended.
  Bytes textRecord = string(5, "abc");
  std::int32_t stringListRef = 3;
  // The size is the number of entries the list uses, the length the number of slots in its items
  // array. Spare slots are valid, but a size above the length is not.
  std::int32_t stringSize = 1;
  std::int32_t stringLength = 1;
  // Raw records that are not tied to stringLength: a test that wants a valid stream must change
  // both so that the entries fill every slot.
  Bytes stringEntries = string(8, "Level");
  std::int32_t intSize = 1;
  std::int32_t intLength = 1;
  Bytes intItems = {3, 0, 0, 0};
  Bytes extra;  // records before the message end
  std::int32_t minorVersion = 0;

  static Bytes string(std::int32_t id, std::string_view text) {
    NrbfOutput out;
    out.Record(RecordType::BinaryObjectString);
    out.Int32(id);
    out.String(text);
    return out.Release();
  }
  static Bytes Reference(std::int32_t id) {
    NrbfOutput out;
    out.Record(RecordType::MemberReference);
    out.Int32(id);
    return out.Release();
  }
  // Uses the record with a 32-bit count even for short runs; the form with a one-byte count has to
  // be spelled out as bytes.
  static Bytes Nulls(std::int32_t count) {
    NrbfOutput out;
    out.Record(RecordType::ObjectNullMultiple);
    out.Int32(count);
    return out.Release();
  }

  // The root points ahead to both lists, and the lists point ahead to their arrays, so references
  // precede their objects even in the plain stream. The order must stay as the writer has it, or
  // the comparison with its output fails.
  Bytes bytes() const {
    NrbfOutput out;
    Header(out);
    Root(out);
    list(out, 3, nrbf::kStringListClass, BinaryType::StringArray, 6, stringSize);
    list(out, 4, nrbf::kIntListClass, BinaryType::PrimitiveArray, 7, intSize);
    out.Record(RecordType::ArraySingleString);
    out.Int32(6);
    out.Int32(stringLength);
    out.Raw(stringEntries);
    out.Record(RecordType::ArraySinglePrimitive);
    out.Int32(7);
    out.Int32(intLength);
    out.Primitive(PrimitiveType::Int32);
    out.Raw(intItems);
    out.Raw(extra);
    out.Record(RecordType::MessageEnd);
    return out.Release();
  }

 private:
  void Header(NrbfOutput& out) const {
    out.Record(RecordType::SerializedStreamHeader);
    // The root id, the header id, then the major and minor version. The root id must equal the id
    // that Root gives its object.
    out.Int32(1);
    out.Int32(-1);
    out.Int32(1);
    out.Int32(minorVersion);
    out.Record(RecordType::BinaryLibrary);
    out.Int32(2);
    out.String(test::BackupLayout().libraryName);
  }

  void Root(NrbfOutput& out) const {
    out.Record(RecordType::ClassWithMembersAndTypes);
    out.Int32(1);
    out.String("ReserveData");
    out.Int32(rootMembers);
    for (const auto& name : test::BackupLayout().memberNames) out.String(name);
    // All type tags come first, followed by the details of those that need them, in member order:
    // a class name for each list and the primitive type for the number. The string member has
    // none.
    for (auto t :
         {BinaryType::SystemClass, BinaryType::SystemClass, BinaryType::String, BinaryType::Primitive})
      out.Type(t);
    out.String(nrbf::kStringListClass);
    out.String(nrbf::kIntListClass);
    out.Primitive(PrimitiveType::Single);
    // The library id, matching the one declared in Header.
    out.Int32(2);
    out.Raw(Reference(stringListRef));
    out.Raw(Reference(4));
    out.Raw(textRecord);
    out.Single(12.5f);
  }

  static void list(NrbfOutput& out, std::int32_t id, std::string_view name, BinaryType items,
                   std::int32_t itemsId, std::int32_t size) {
    out.Record(RecordType::SystemClassWithMembersAndTypes);
    out.Int32(id);
    out.String(name);
    out.Int32(3);
    for (auto member : {"_items", "_size", "_version"}) out.String(member);
    for (auto t : {items, BinaryType::Primitive, BinaryType::Primitive}) out.Type(t);
    // Only an array of primitives names its element type; a string array adds nothing. The two
    // that follow belong to _size and _version.
    if (items == BinaryType::PrimitiveArray) out.Primitive(PrimitiveType::Int32);
    out.Primitive(PrimitiveType::Int32);
    out.Primitive(PrimitiveType::Int32);
    out.Record(RecordType::MemberReference);
    out.Int32(itemsId);
    out.Int32(size);
    out.Int32(0);
  }
};

TEST(NrbfReader, StreamBuilderMatchesWriter) {
  // With this equality, a refusal in the cases below is due to the changed field and not to a
  // mistake in the builder.
  EXPECT_EQ(Stream{}.bytes(), *NrbfWriter(test::BackupLayout()).Write({{"Level"}, {3}, "abc", 12.5f}));
}

struct HostileCase {
  const char* what;
  std::function<void(Stream&)> change;
};

TEST(NrbfReader, HostileLengthsAndReferencesAreUnreadable) {
  const Bytes longText = Stream::string(5, std::string(1000, 'x'));
  const std::vector<HostileCase> cases = {
      {"string array of INT32_MAX entries", [](Stream& s) { s.stringLength = INT32_MAX; }},
      {"negative string array length", [](Stream& s) { s.stringLength = -1; }},
      {"int array of INT32_MAX entries", [](Stream& s) { s.intLength = INT32_MAX; }},
      {"negative int array length", [](Stream& s) { s.intLength = -1; }},
      {"int array longer than the bytes left", [](Stream& s) { s.intLength = 2; }},
      {"list size above its items", [](Stream& s) { s.stringSize = 2; }},
      {"int list size above its items", [](Stream& s) { s.intSize = 2; }},
      {"negative list size", [](Stream& s) { s.stringSize = -1; }},
      {"null run past the array's end",
       [](Stream& s) {
         // One run claims INT32_MAX nulls for three slots.
         s.stringLength = 3;
         s.stringEntries = Stream::Nulls(INT32_MAX);
       }},
      {"empty null run",
       [](Stream& s) {
         // The string fills the first of two slots and a run of zero nulls follows. Accepting it
         // would consume input without filling a slot.
         s.stringLength = 2;
         s.stringEntries.push_back(13);
         s.stringEntries.push_back(0);
       }},
      {"null entry within the list's size",
       [](Stream& s) {
         // Length, size and run all agree here, so the only ground for refusal is that nulls lie
         // within the used part of the list.
         s.stringLength = INT32_MAX;
         s.stringSize = INT32_MAX;
         s.stringEntries = Stream::Nulls(INT32_MAX);
       }},
      {"INT32_MAX members", [](Stream& s) { s.rootMembers = INT32_MAX; }},
      {"negative member count", [](Stream& s) { s.rootMembers = -1; }},
      {"string length beyond the file",
       [](Stream& s) { s.textRecord = {6, 5, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'a'}; }},
      {"string length above INT32_MAX",
       [](Stream& s) { s.textRecord = {6, 5, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 'a'}; }},
      {"malformed UTF-8", [](Stream& s) { s.stringEntries = Stream::string(8, "\xC3\x28"); }},
      {"reference to no object", [](Stream& s) { s.stringEntries = Stream::Reference(99); }},
      {"reference to an object of another kind", [](Stream& s) { s.stringListRef = 4; }},
      {"string reference to a list", [](Stream& s) { s.stringEntries = Stream::Reference(3); }},
      {"two objects with one id", [](Stream& s) { s.stringEntries = Stream::string(5, "Level"); }},
      {"unknown record", [](Stream& s) { s.extra = {0x16}; }},
      {"other format version", [](Stream& s) { s.minorVersion = 1; }},
      {"references expanding beyond the file's size",
       [&longText](Stream& s) {
         // Each reference takes five bytes, so 5000 bytes of references would expand to 1000
         // copies of 1000 characters, a million in all. Every single reference is valid; only the
         // total is refused.
         s.textRecord = longText;
         s.stringLength = s.stringSize = 1000;
         s.stringEntries.clear();
         for (int i = 0; i < 1000; ++i) {
           const Bytes r = Stream::Reference(5);
           s.stringEntries.insert(s.stringEntries.end(), r.begin(), r.end());
         }
       }},
  };
  for (const auto& c : cases) {
    Stream stream;
    c.change(stream);
    EXPECT_FALSE(ReadBackup(stream.bytes()).has_value()) << c.what;
  }
}

TEST(NrbfReader, HugeCapacityCostsNoMemory) {
  // Two billion null slots in a few bytes: the list's size decides, nothing is allocated per slot.
  Stream stream;
  stream.stringLength = INT32_MAX;
  stream.stringSize = 1;
  // "Level" takes one slot and the run the other 2147483646, which fills the array exactly.
  const Bytes run = Stream::Nulls(INT32_MAX - 1);
  stream.stringEntries.insert(stream.stringEntries.end(), run.begin(), run.end());
  const auto record = ReadBackup(stream.bytes());
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->stringList, std::vector<std::string>{"Level"});
}

TEST(NrbfReader, SharedLongStringWithinBoundsIsRead) {
  Stream stream;
  stream.textRecord = Stream::string(5, std::string(1000, 'x'));
  // The text is used twice, as the text member and as a list entry. The bound on expansion must
  // still allow such modest sharing.
  stream.stringEntries = Stream::Reference(5);
  const auto record = ReadBackup(stream.bytes());
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->stringList, std::vector<std::string>{std::string(1000, 'x')});
}

TEST(NrbfReader, ResolvesReferencesToStringsLaterInTheStream) {
  Stream stream;
  // Object 100 is defined only after both arrays, so the reference cannot be resolved at the point
  // where it is met.
  stream.stringEntries = Stream::Reference(100);
  stream.extra = Stream::string(100, "Later");
  const auto record = ReadBackup(stream.bytes());
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->stringList, std::vector<std::string>{"Later"});
}

}  // namespace
}  // namespace hr
