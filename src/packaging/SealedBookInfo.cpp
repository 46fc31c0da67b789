/*
 * Recovers book titles, authors and dates from a compiled Java class and compares them with the
 * project's values. ReadSealedBookInfo walks the class file front to back, since each section is
 * found only by consuming the one before it. It keeps the constant pool and hands it, with the
 * static initializer's instructions, to FollowInitializer, which builds the map of values.
 * SealedDifferences sets that map against the project, and TakeSealedValues writes the resulting
 * list back into it.
 */
#include "packaging/SealedBookInfo.h"

#include <cstdint>
#include <variant>

namespace {

// A forward cursor whose failure is lasting: once a read runs past the end, Failed() stays true,
// so callers can make several reads and test once. It holds only a view, so the bytes must outlive
// it.
class ClassReader {
public:
    explicit ClassReader(std::string_view bytes) : bytes_(bytes) {}

    bool Has(std::size_t count) const { return at_ + count <= bytes_.size(); }
    std::uint32_t U1() { return Has(1) ? static_cast<std::uint8_t>(bytes_[at_++]) : Fail(); }
    std::uint32_t U2() { return (U1() << 8) | U1(); }
    std::uint32_t U4() { return (U2() << 16) | U2(); }
    std::string_view Bytes(std::size_t count)
    {
        if (!Has(count)) {
            Fail();
            return {};
        }
        const std::string_view part = bytes_.substr(at_, count);
        at_ += count;
        return part;
    }
    void Skip(std::size_t count) { Bytes(count); }
    bool Failed() const { return failed_; }

private:
    std::uint32_t Fail()
    {
        failed_ = true;
        // Moving to the end makes later number reads fail too, instead of picking up bytes from a
        // wrong place after a bad length.
        at_ = bytes_.size();
        return 0;
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

// One slot of the constant pool. Slots that hold no constant keep tag 0, which the lookups below
// reject.
struct Constant {
    std::uint8_t tag = 0;
    std::string utf8;          // tag 1
    std::uint32_t first = 0;   // the first index a constant refers to (String, Class, member refs, NameAndType)
    std::uint32_t second = 0;  // the second one (member refs, NameAndType)
};

// Modified UTF-8 (NUL as two bytes, characters beyond the BMP as surrogate pairs) as UTF-8.
std::string StandardUtf8(std::string_view modified)
{
    // The first pass collects 16-bit units, the second joins surrogate pairs, because a pair
    // arrives as two separate three-byte sequences.
    std::u32string units;
    for (std::size_t i = 0; i < modified.size();) {
        const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(modified[k]); };
        const std::uint8_t lead = byte(i);
        if (lead < 0x80) {
            units += lead;
            i += 1;
        } else if ((lead >> 5) == 0x6 && i + 1 < modified.size()) {
            // The bytes C3 A9 give (3 << 6) | 0x29 = 0xE9; C0 80 gives 0, the two-byte form of
            // NUL.
            units += ((lead & 0x1F) << 6) | (byte(i + 1) & 0x3F);
            i += 2;
        } else if (i + 2 < modified.size()) {
            units += ((lead & 0x0F) << 12) | ((byte(i + 1) & 0x3F) << 6) | (byte(i + 2) & 0x3F);
            i += 3;
        } else {
            // A sequence cut off at the end is dropped, and the text before it is kept.
            break;
        }
    }
    std::string out;
    const auto put = [&](char32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    };
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            // D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600; the extra step of i passes
            // over the second half.
            put(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            put(unit);
        }
    }
    return out;
}

std::optional<std::vector<Constant>> ReadConstantPool(ClassReader& reader)
{
    const std::uint32_t count = reader.U2();
    std::vector<Constant> pool(count);
    // Indexes start at 1 and the stored count is one more than the last index, so slot 0 stays
    // unused.
    for (std::uint32_t index = 1; index < count && !reader.Failed(); ++index) {
        Constant& constant = pool[index];
        constant.tag = static_cast<std::uint8_t>(reader.U1());
        switch (constant.tag) {
        case 1: constant.utf8 = StandardUtf8(reader.Bytes(reader.U2())); break;
        case 7: case 8: case 16: case 19: case 20: constant.first = reader.U2(); break;
        case 9: case 10: case 11: case 12: case 17: case 18:
            constant.first = reader.U2();
            constant.second = reader.U2();
            break;
        case 3: case 4: reader.Skip(4); break;
        // An eight-byte number takes two indexes: after one at index 5, the next constant is
        // number 7. Without the extra step, later references would point at the wrong slots.
        case 5: case 6: reader.Skip(8); ++index; break;
        case 15: reader.Skip(3); break;
        // The length of an unknown constant is not known, so nothing after it could be located.
        default: return std::nullopt;
        }
    }
    if (reader.Failed())
        return std::nullopt;
    return pool;
}

// Gives a pointer into the pool, valid only while the pool lives unchanged, or null for an index
// out of range or a constant of another kind.
const std::string* Utf8At(const std::vector<Constant>& pool, std::uint32_t index)
{
    return index < pool.size() && pool[index].tag == 1 ? &pool[index].utf8 : nullptr;
}

// The name of the field a Fieldref constant names.
const std::string* FieldName(const std::vector<Constant>& pool, std::uint32_t index)
{
    if (index >= pool.size() || pool[index].tag != 9)
        return nullptr;
    // A Fieldref's second index leads to its NameAndType, whose first index leads to the name. The
    // owning class is not compared.
    const std::uint32_t nameAndType = pool[index].second;
    if (nameAndType >= pool.size() || pool[nameAndType].tag != 12)
        return nullptr;
    return Utf8At(pool, pool[nameAndType].first);
}

// Runs the initializer's constant stores on a model stack; anything else ends the reading.
std::optional<SealedValues> FollowInitializer(std::string_view code, const std::vector<Constant>& pool)
{
    using Array = std::vector<std::string>;
    using Value = std::variant<std::int32_t, std::string, std::size_t>;  // a number, a text, an array's index
    // Stack entries hold positions in this list rather than arrays, so a duplicated reference
    // still stores into the same array, and growth of the list does not invalidate it.
    std::vector<Array> arrays;
    std::vector<Value> stack;
    SealedValues sealed;
    ClassReader reader(code);
    const auto pop = [&]() -> std::optional<Value> {
        if (stack.empty())
            return std::nullopt;
        Value value = stack.back();
        stack.pop_back();
        return value;
    };
    // Two endings differ: an instruction not handled here stops the loop and keeps the values
    // gathered so far, while a handled one with unexpected operands discards the whole reading.
    while (reader.Has(1)) {
        const std::uint32_t op = reader.U1();
        if (op >= 0x02 && op <= 0x08) {
            // The opcodes from 0x02 to 0x08 push the constants -1 to 5, so 0x03 gives 0 and 0x08
            // gives 5.
            stack.emplace_back(static_cast<std::int32_t>(op) - 0x03);
        } else if (op == 0x10) {
            // The operand is signed: the byte 0xFF pushes -1, not 255.
            stack.emplace_back(static_cast<std::int32_t>(static_cast<std::int8_t>(reader.U1())));
        } else if (op == 0x11) {
            stack.emplace_back(static_cast<std::int32_t>(static_cast<std::int16_t>(reader.U2())));
        } else if (op == 0x12 || op == 0x13) {
            const std::uint32_t index = op == 0x12 ? reader.U1() : reader.U2();
            // Only String constants are accepted; a number loaded from the pool ends the reading
            // with nothing.
            if (index >= pool.size() || pool[index].tag != 8 || !Utf8At(pool, pool[index].first))
                return std::nullopt;
            stack.emplace_back(*Utf8At(pool, pool[index].first));
        } else if (op == 0xBD) {
            // The element type is consumed to reach the next instruction, but not checked. The
            // length is limited to 1000 below, so odd code cannot demand a huge array.
            reader.U2();
            const auto length = pop();
            if (!length || !std::holds_alternative<std::int32_t>(*length) || std::get<std::int32_t>(*length) < 0 ||
                std::get<std::int32_t>(*length) > 1000)
                return std::nullopt;
            arrays.emplace_back(static_cast<std::size_t>(std::get<std::int32_t>(*length)));
            stack.emplace_back(arrays.size() - 1);
        } else if (op == 0x59) {
            if (stack.empty())
                return std::nullopt;
            // An array store uses up its reference, so the initializer duplicates it first to keep
            // one for the next store.
            stack.push_back(stack.back());
        } else if (op == 0x53) {
            // Operands come off in reverse order of pushing: the text, then the index, then the
            // array.
            const auto text = pop();
            const auto index = pop();
            const auto array = pop();
            if (!text || !index || !array || !std::holds_alternative<std::string>(*text) ||
                !std::holds_alternative<std::int32_t>(*index) || !std::holds_alternative<std::size_t>(*array))
                return std::nullopt;
            // This position needs no range check, since size_t values enter the stack only when an
            // array is added, and arrays are not removed.
            Array& target = arrays[std::get<std::size_t>(*array)];
            const std::int32_t at = std::get<std::int32_t>(*index);
            if (at < 0 || static_cast<std::size_t>(at) >= target.size())
                return std::nullopt;
            target[static_cast<std::size_t>(at)] = std::get<std::string>(*text);
        } else if (op == 0xB3) {
            const std::string* name = FieldName(pool, reader.U2());
            const auto array = pop();
            if (!name || !array || !std::holds_alternative<std::size_t>(*array))
                return std::nullopt;
            const char* prefix = *name == "TITLES" ? "bookname" : *name == "AUTHORS" ? "author" : *name == "DATES" ? "pubdate" : nullptr;
            // An array stored in another field is popped and passed over, and the reading goes on.
            if (!prefix)
                continue;
            const Array& values = arrays[std::get<std::size_t>(*array)];
            for (std::size_t i = 0; i < values.size(); ++i) {
                // Slots count from 0 and names from 1: TITLES with texts in slots 0 and 2 and an
                // empty slot 1 gives bookname1 and bookname3.
                if (!values[i].empty())
                    sealed[prefix + std::to_string(i + 1)] = values[i];
            }
        } else {
            break;  // the end of the stores (the return), or code this reading does not follow
        }
    }
    if (reader.Failed())
        return std::nullopt;
    return sealed;
}

// Passes over an attribute table by its lengths, without looking at the contents; it must start at
// the table's count.
void SkipAttributes(ClassReader& reader)
{
    for (std::uint32_t count = reader.U2(); count > 0 && !reader.Failed(); --count) {
        reader.U2();
        reader.Skip(reader.U4());
    }
}

}

std::optional<SealedValues> ReadSealedBookInfo(std::string_view classFile)
{
    ClassReader reader(classFile);
    if (reader.U4() != 0xCAFEBABE)
        return std::nullopt;
    // The minor and major version, two bytes each, are not checked.
    reader.Skip(4);
    const std::optional<std::vector<Constant>> pool = ReadConstantPool(reader);
    if (!pool)
        return std::nullopt;
    // Access flags, this class and superclass take two bytes each; the interface list after them
    // is a count followed by two-byte indexes.
    reader.Skip(6);
    reader.Skip(2 * static_cast<std::size_t>(reader.U2()));
    for (std::uint32_t fields = reader.U2(); fields > 0 && !reader.Failed(); --fields) {
        // Flags, name and descriptor of a field, two bytes each, stand before its attributes.
        reader.Skip(6);
        SkipAttributes(reader);
    }
    for (std::uint32_t methods = reader.U2(); methods > 0 && !reader.Failed(); --methods) {
        reader.U2();
        const std::string* name = Utf8At(*pool, reader.U2());
        reader.U2();
        for (std::uint32_t attributes = reader.U2(); attributes > 0 && !reader.Failed(); --attributes) {
            const std::string* attribute = Utf8At(*pool, reader.U2());
            const std::uint32_t length = reader.U4();
            // The body is taken before the test below, so that a skipped attribute leaves the
            // reader at the next one. The least size of 8 covers the stack and local limits and
            // the code length.
            std::string_view body = reader.Bytes(length);
            if (!name || *name != "<clinit>" || !attribute || *attribute != "Code" || body.size() < 8)
                continue;
            ClassReader code(body);
            code.Skip(4);
            const std::uint32_t codeLength = code.U4();
            // Only the instructions are taken; the exception table and nested attributes behind
            // them are not needed.
            const std::string_view instructions = code.Bytes(codeLength);
            if (code.Failed())
                return std::nullopt;
            return FollowInitializer(instructions, *pool);
        }
    }
    // Reached when the class has no static initializer with code, or when the data ended early.
    return std::nullopt;
}

void TakeSealedValues(KeyValueList& project, const std::vector<SealedDifference>& differences)
{
    // Key and book number are joined to the name again, as in "author" and 2 to "author2". A value
    // missing from the sealed set is written as empty text.
    for (const SealedDifference& difference : differences)
        project.SetValue(difference.key + std::to_string(difference.book), difference.sealed);
}

std::vector<SealedDifference> SealedDifferences(const SealedValues& sealed, const KeyValueList& project, int books)
{
    std::vector<SealedDifference> differences;
    for (int book = 1; book <= books; ++book) {
        for (const char* key : {"bookname", "author", "pubdate"}) {
            const std::string name = key + std::to_string(book);
            const auto found = sealed.find(name);
            // Empty slots are absent from the map, so a missing name has to count as empty text;
            // otherwise a book without an author could not be compared.
            const std::string sealedValue = found == sealed.end() ? std::string() : found->second;
            const std::string projectValue = project.GetValue(name);
            if (projectValue != sealedValue)
                differences.push_back({book, key, projectValue, sealedValue});
        }
    }
    return differences;
}
