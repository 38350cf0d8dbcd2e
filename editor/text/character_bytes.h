#pragma once
// A character typed or pasted, as the bytes the text keeps it in: one byte of code page 1251,
// or, in a UTF-8 file kept as its own bytes (it has a character code page 1251 lacks), the
// character's UTF-8 bytes, so that the file stays UTF-8; likewise the character's byte in a file
// of another single-byte code page kept as its bytes.

#include <string>

// What the text's bytes are.
enum class TextBytes {
    codePage1251, // code page 1251 characters, a byte each
    utf8,         // a UTF-8 file's bytes, shown as code page 1251 characters
    // The bytes of a file in another single-byte code page, shown as code page 1251 characters.
    koi8r,
    koi8u,
    cp866,
    iso88595,
    macCyrillic,
};

struct CharacterBytes {
    std::string bytes; // what goes into the line
    bool fits = true;  // false: the text's bytes have none for the character, and bytes is " "
};

// The bytes of character (a Unicode scalar value) in a text of those bytes. ASCII is itself in
// both, NUL too (which inserting skips).
CharacterBytes characterBytes(char32_t character, TextBytes text);
