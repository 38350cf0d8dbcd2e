#!/usr/bin/env python3
"""The translation check finds what it is there to find: a translation that lost its format
arguments, fields, key text or mnemonic, and a shown text that nothing marks."""
import importlib.machinery
import os
import sys
import tempfile
import types
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "scripts", "translations")
loader = importlib.machinery.SourceFileLoader("translations", SCRIPT)
translations = types.ModuleType("translations")
translations.__file__ = SCRIPT
loader.exec_module(translations)


class ProblemsOfATranslation(unittest.TestCase):
    # context, source, translation, whether the check must object
    ROWS = [
        ("message", "Save changes to %1?", "Сохранить изменения в %1?", False),
        ("message", "Save changes to %1?", "Сохранить изменения?", True),
        ("message", "Could not write %1: %2.", "%2: не удалось записать %1.", False),
        ("pane", "Line %d / %d", "Стр %d / %d", False),
        ("pane", "Line %d / %d", "Стр %d", True),
        ("pane", "Col %d", "Стлб %s", True),
        ("view", "nChar=0x%X   character: %c", "nChar=0x%X   символ: %c", False),
        ("message", "\nand %n more in %1.", "\nи ещё %n копий в %1.", False),
        ("message", "\nand %n more in %1.", "\nи ещё много копий в %1.", True),
        ("string", "Create a new document\nNew", "Создать новый документ\nСоздать", False),
        ("string", "Create a new document\nNew", "Создать новый документ", True),
        ("menu", "&New\tCtrl+N", "&Создать\tCtrl+N", False),
        ("menu", "&New\tCtrl+N", "&Создать\tCtrl+Т", True),
        ("menu", "&New\tCtrl+N", "Создать\tCtrl+N", True),
        ("menu", "&New\tCtrl+N", "&Со&здать\tCtrl+N", True),
        ("menu", "Save &As...", "Сохранить && закрыть &как...", False),
        ("menu", "Recent File", "Последние файлы", False),
    ]

    def test_each_row(self):
        for context, source, translation, objects in self.ROWS:
            with self.subTest(source=source, translation=translation):
                self.assertEqual(bool(translations.problems_of(context, source, translation)),
                                 objects)


class UnmarkedTexts(unittest.TestCase):
    # a line of code, then the text the check must name in it (None: nothing)
    ROWS = [
        ('AfxMessageBox(L"A new message nobody marked.");', "A new message nobody marked."),
        ('AfxMessageBox(afx::tr("message", L"A marked message."));', None),
        ('ui->SetText(L"Saved");', "Saved"),
        ('ui->SetText(afx::tr("pane", L"Saved"));', None),
        ('SetTitle(L"Noname");', "Noname"),
        ('const wchar_t* key = L"File Dialogs"; // not shown', None),
        ('QFont font(L"Courier New");', None),
        ('{L"utf-8", EncodingChoice::utf8},', None),
        ('fail(L"--encoding", text);', None),
        ('return L"Listed in a table";', None),
        ('// AfxMessageBox(L"In a comment only.");', None),
        ('constexpr wchar_t f[] = L"Text files\\0*.*\\0Other files\\0*.*\\0";', "Other files"),
    ]

    def test_each_row(self):
        for code, named in self.ROWS:
            with self.subTest(code=code):
                with tempfile.TemporaryDirectory() as folder:
                    with open(os.path.join(folder, "sample.cpp"), "w", encoding="utf-8") as out:
                        out.write(code + "\n")
                    found = translations.unmarked_texts([folder],
                                                        {"Listed in a table", "Text files"})
                self.assertEqual([text for _, _, text in found], [named] if named else [])


if __name__ == "__main__":
    sys.exit(unittest.main())
