/*
 * Builds a Java class file byte by byte in a string. BookInfoClass fills a ConstantPool while it
 * writes the field table and the two methods, since these refer to pool entries by number; the
 * header and the pool, which come first in the file, are put together only afterwards, when no
 * entry can be added any more. Form text reaches the pool through ConstantOf, which converts it
 * with ModifiedUtf8 and throws IssueRefused for text that does not fit. Numbers are written high
 * byte first, as the format demands.
 */
#include "BookInfoClass.h"

#include <cstdint>
#include <map>
#include <vector>

namespace {

constexpr std::size_t kMaxConstantLength = 65535;

// Decodes one UTF-8 sequence at position; advances it. Nothing for a malformed sequence,
// an overlong form, a surrogate or a code point above U+10FFFF.
std::optional<std::uint32_t> NextCodePoint(std::string_view text, std::size_t& position)
{
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(position);
    // The lead byte's top bits give the length; 0 marks a byte that cannot start a sequence. The
    // lead then keeps its low bits and each further byte adds six: C3 A9 has length 2, gives 3
    // from the lead and 0x29 from the second byte, and so (3 << 6) | 0x29 = 0xE9.
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || position + length > text.size())
        return std::nullopt;
    std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(position + i) & 0xC0) != 0x80)
            return std::nullopt;
        code = (code << 6) | (byte(position + i) & 0x3F);
    }
    // Indexed by length: the smallest code point that needs that many bytes. C0 80 decodes to 0,
    // below 0x80, and is refused as overlong.
    constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    position += length;
    return code;
}

// Writes one UTF-16 unit. Zero takes the two-byte branch and becomes C0 80, so no NUL byte appears
// in the text; the halves of a surrogate pair take three bytes each.
void AppendUnit(std::string& out, std::uint32_t unit)
{
    if (unit != 0 && unit < 0x80) {
        out += static_cast<char>(unit);
    } else if (unit < 0x800) {
        out += static_cast<char>(0xC0 | (unit >> 6));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (unit >> 12));
        out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    }
}

void PutU1(std::string& out, unsigned value)
{
    out += static_cast<char>(value & 0xFF);
}

void PutU2(std::string& out, unsigned value)
{
    PutU1(out, value >> 8);
    PutU1(out, value);
}

void PutU4(std::string& out, std::uint32_t value)
{
    PutU2(out, value >> 16);
    PutU2(out, value & 0xFFFF);
}

// The constant pool, each entry once.
class ConstantPool {
public:
    unsigned Utf8(const std::string& modifiedUtf8)
    {
        std::string entry;
        PutU1(entry, 1);
        // The length field has 16 bits and PutU2 drops higher ones without notice, so longer text
        // must be refused before it comes here, as ConstantOf does.
        PutU2(entry, static_cast<unsigned>(modifiedUtf8.size()));
        return Add(entry + modifiedUtf8);
    }
    unsigned Class(const std::string& internalName) { return Reference(7, Utf8(internalName)); }
    unsigned String(const std::string& modifiedUtf8) { return Reference(8, Utf8(modifiedUtf8)); }
    unsigned Member(unsigned tag, unsigned owner, const std::string& name, const std::string& descriptor)
    {
        std::string nameAndType;
        PutU1(nameAndType, 12);
        PutU2(nameAndType, Utf8(name));
        PutU2(nameAndType, Utf8(descriptor));
        std::string entry;
        PutU1(entry, tag);
        PutU2(entry, owner);
        PutU2(entry, Add(nameAndType));
        return Add(entry);
    }
    std::string Bytes() const
    {
        std::string out;
        // The format numbers entries from 1 and stores one more than their count.
        PutU2(out, static_cast<unsigned>(entries_.size() + 1));
        for (const std::string& entry : entries_)
            out += entry;
        return out;
    }

private:
    unsigned Reference(unsigned tag, unsigned index)
    {
        std::string entry;
        PutU1(entry, tag);
        PutU2(entry, index);
        return Add(entry);
    }
    unsigned Add(const std::string& entry)
    {
        // The entry's bytes are the key: of two equal titles the second gets the number of the
        // first. emplace leaves an existing entry alone, so the number prepared here counts only
        // for a new one.
        const auto [found, added] = indexes_.emplace(entry, static_cast<unsigned>(entries_.size() + 1));
        if (added)
            entries_.push_back(entry);
        return found->second;
    }
    std::vector<std::string> entries_;
    std::map<std::string, unsigned> indexes_;
};

constexpr unsigned kFieldref = 9;
constexpr unsigned kMethodref = 10;
constexpr unsigned kPublicStaticFinal = 0x0019;

std::string Field(const FormFields& fields, const std::string& name)
{
    const auto found = fields.find(name);
    return found == fields.end() ? std::string() : found->second;
}

std::string ConstantOf(const FormFields& fields, const std::string& name)
{
    // A missing field becomes an empty constant. The limit applies after conversion, where a NUL
    // takes two bytes and a character beyond the BMP six instead of four.
    std::optional<std::string> text = ModifiedUtf8(Field(fields, name));
    if (!text)
        throw IssueRefused(RefusalKind::NotUtf8, name, name);
    if (text->size() > kMaxConstantLength)
        throw IssueRefused(RefusalKind::TooLong, name, name);
    return *text;
}

void PushSmallInt(std::string& code, int value)
{
    // For 0 to 127 only: up to 5 the value is part of the opcode, 3 giving 0x06, and bipush reads
    // its byte as signed.
    if (value <= 5) {
        PutU1(code, 0x03 + value);  // iconst_<n>
    } else {
        PutU1(code, 0x10);  // bipush
        PutU1(code, value);
    }
}

void LoadConstant(std::string& code, unsigned index)
{
    // ldc has one byte for the entry number, so numbers from 256 on need the wide form.
    if (index < 256) {
        PutU1(code, 0x12);  // ldc
        PutU1(code, index);
    } else {
        PutU1(code, 0x13);  // ldc_w
        PutU2(code, index);
    }
}

std::string Method(ConstantPool& pool, unsigned access, const std::string& name, unsigned maxStack,
                   unsigned maxLocals, const std::string& code)
{
    std::string method;
    PutU2(method, access);
    PutU2(method, pool.Utf8(name));
    PutU2(method, pool.Utf8("()V"));
    PutU2(method, 1);
    PutU2(method, pool.Utf8("Code"));
    // The 12 bytes are stack and locals (2 each), the code length (4) and the two empty counts (2
    // each). The constructor's 5 bytes of code thus give 17.
    PutU4(method, static_cast<std::uint32_t>(12 + code.size()));
    PutU2(method, maxStack);
    PutU2(method, maxLocals);
    PutU4(method, static_cast<std::uint32_t>(code.size()));
    method += code;
    PutU2(method, 0);  // no exception table
    PutU2(method, 0);  // no attributes
    return method;
}

}

std::optional<std::string> ModifiedUtf8(std::string_view utf8)
{
    std::string out;
    for (std::size_t position = 0; position < utf8.size();) {
        const std::optional<std::uint32_t> code = NextCodePoint(utf8, position);
        if (!code)
            return std::nullopt;
        if (*code < 0x10000) {
            AppendUnit(out, *code);
        } else {
            // U+1F600 leaves 0xF600, which splits into D83D and DE00.
            const std::uint32_t offset = *code - 0x10000;
            AppendUnit(out, 0xD800 + (offset >> 10));
            AppendUnit(out, 0xDC00 + (offset & 0x3FF));
        }
    }
    return out;
}

void CheckBookInfoFields(const FormFields& fields)
{
    // In the order the class takes them, so that both refuse the same field first.
    ConstantOf(fields, "appname");
    for (const char* keyPrefix : {"bookname", "author", "pubdate"}) {
        for (int n = 1; n <= kBookSlots; ++n)
            ConstantOf(fields, keyPrefix + std::to_string(n));
    }
}

std::string BookInfoClass(const std::string& appId, const FormFields& fields)
{
    ConstantPool pool;
    const unsigned thisClass = pool.Class("com/marrowfen/mobile/quirel/" + appId + "/BookInfo");
    const unsigned objectClass = pool.Class("java/lang/Object");
    const unsigned stringClass = pool.Class("java/lang/String");

    std::string fieldTable;
    PutU2(fieldTable, 4);
    PutU2(fieldTable, kPublicStaticFinal);
    PutU2(fieldTable, pool.Utf8("APP_NAME"));
    PutU2(fieldTable, pool.Utf8("Ljava/lang/String;"));
    // APP_NAME needs no code: its one attribute, 2 bytes long, names the String entry. Arrays
    // cannot have a ConstantValue, so <clinit> fills them.
    PutU2(fieldTable, 1);
    PutU2(fieldTable, pool.Utf8("ConstantValue"));
    PutU4(fieldTable, 2);
    PutU2(fieldTable, pool.String(ConstantOf(fields, "appname")));

    std::string initializer;
    for (const char* array : {"TITLES", "AUTHORS", "DATES"}) {
        PutU2(fieldTable, kPublicStaticFinal);
        PutU2(fieldTable, pool.Utf8(array));
        PutU2(fieldTable, pool.Utf8("[Ljava/lang/String;"));
        PutU2(fieldTable, 0);
    }
    for (const auto& [array, keyPrefix] : {std::pair{"TITLES", "bookname"}, {"AUTHORS", "author"}, {"DATES", "pubdate"}}) {
        PushSmallInt(initializer, kBookSlots);
        PutU1(initializer, 0xBD);  // anewarray
        PutU2(initializer, stringClass);
        for (int n = 0; n < kBookSlots; ++n) {
            // aastore consumes the array reference, so it is duplicated for each element, and the
            // one left over goes to putstatic. At most the array, its copy, an index and a text
            // are on the stack, hence the 4 passed for <clinit>.
            PutU1(initializer, 0x59);  // dup
            PushSmallInt(initializer, n);
            // Slots count from 0, form fields from 1: TITLES[0] comes from bookname1.
            LoadConstant(initializer, pool.String(ConstantOf(fields, keyPrefix + std::to_string(n + 1))));
            PutU1(initializer, 0x53);  // aastore
        }
        PutU1(initializer, 0xB3);  // putstatic
        PutU2(initializer, pool.Member(kFieldref, thisClass, array, "[Ljava/lang/String;"));
    }
    PutU1(initializer, 0xB1);  // return

    std::string constructor;
    PutU1(constructor, 0x2A);  // aload_0
    PutU1(constructor, 0xB7);  // invokespecial Object.<init>
    PutU2(constructor, pool.Member(kMethodref, objectClass, "<init>", "()V"));
    PutU1(constructor, 0xB1);  // return

    std::string methods;
    PutU2(methods, 2);
    methods += Method(pool, 0x0002, "<init>", 1, 1, constructor);
    methods += Method(pool, 0x0008, "<clinit>", 4, 0, initializer);

    std::string out;
    PutU4(out, 0xCAFEBABE);
    PutU2(out, 0);
    PutU2(out, 52);  // Java 8, as the reader app is compiled
    out += pool.Bytes();
    PutU2(out, 0x0031);  // public final super
    PutU2(out, thisClass);
    PutU2(out, objectClass);
    PutU2(out, 0);  // no interfaces
    out += fieldTable;
    out += methods;
    PutU2(out, 0);  // no attributes
    return out;
}
