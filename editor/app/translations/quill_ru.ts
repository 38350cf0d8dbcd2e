<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>dialog</name>
    <message>
        <source>A plain-text editor on a grid of cells</source>
        <translation>Редактор текста на сетке ячеек</translation>
    </message>
    <message>
        <source>About Quill</source>
        <translation>О программе Quill</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Quill, Version 1.0</source>
        <translation>Quill, версия 1.0</translation>
    </message>
    <message>
        <source>Save a text?</source>
        <translation>Сохранить текст?</translation>
    </message>
    <message>
        <source>The text  have been changed, save it?</source>
        <translation>Текст изменён. Сохранить его?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
</context>
<context>
    <name>filter</name>
    <message>
        <source>Text files</source>
        <translation>Текстовые файлы</translation>
    </message>
    <message>
        <source>Text files in UTF-8</source>
        <translation>Текстовые файлы в UTF-8</translation>
    </message>
</context>
<context>
    <name>menu</name>
    <message>
        <source>&amp;About Quill...</source>
        <translation>&amp;О программе Quill...</translation>
    </message>
    <message>
        <source>E&amp;xit&#9;Ctrl+Q</source>
        <translation>В&amp;ыход&#9;Ctrl+Q</translation>
    </message>
</context>
<context>
    <name>message</name>
    <message numerus="yes">
        <source>
and %n more in %1.</source>
        <translation>
            <numerusform>
и ещё %n копия в %1.</numerusform>
            <numerusform>
и ещё %n копии в %1.</numerusform>
            <numerusform>
и ещё %n копий в %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Cannot open %1: %2.</source>
        <translation>Не удаётся открыть %1: %2.</translation>
    </message>
    <message>
        <source>Could not save a text.</source>
        <translation>Не удалось сохранить текст.</translation>
    </message>
    <message>
        <source>Could not write %1.</source>
        <translation>Не удалось записать %1.</translation>
    </message>
    <message>
        <source>Could not write %1: %2.</source>
        <translation>Не удалось записать %1: %2.</translation>
    </message>
    <message>
        <source>Line %1 holds a NUL byte: Quill keeps a line only up to its first NUL, so the rest of that line (and of any later line with a NUL) was not read. Save would write the text without those bytes.</source>
        <translation>В строке %1 есть байт NUL: Quill хранит строку только до первого NUL, поэтому остаток этой строки (и каждой следующей строки с NUL) не прочитан. Сохранение запишет текст без этих байтов.</translation>
    </message>
    <message>
        <source>Quill was ended before a text was saved. It was kept in a copy:</source>
        <translation>Quill завершился до того, как текст был сохранён. Он сохранён в копии:</translation>
    </message>
    <message>
        <source>Quill was ended before changes to this text were saved. They were kept in a copy that is newer than the text:
</source>
        <translation>Quill завершился до того, как изменения этого текста были сохранены. Они сохранены в копии, которая новее текста:
</translation>
    </message>
    <message>
        <source>Quill was ended before texts were saved. They were kept in copies, the newest first:</source>
        <translation>Quill завершился до того, как тексты были сохранены. Они сохранены в копиях, сначала самые новые:</translation>
    </message>
    <message>
        <source>The text cannot grow any further.</source>
        <translation>Текст не может стать больше.</translation>
    </message>
    <message>
        <source>There is not enough memory to carry out this command.</source>
        <translation>Недостаточно памяти для выполнения этой команды.</translation>
    </message>
    <message>
        <source>This text is not valid UTF-8, so Quill shows its bytes as code page 1251 characters, and Save writes them as they are.</source>
        <translation>Этот текст не является допустимым UTF-8, поэтому Quill показывает его байты как символы кодовой страницы 1251, а сохранение записывает их как есть.</translation>
    </message>
    <message>
        <source>This text is written in UTF-8, but line %1 holds a character that code page 1251 lacks, so Quill shows the file&apos;s bytes as code page 1251 characters. What you type goes in as code page 1251 bytes, and Save writes the bytes as they are.</source>
        <translation>Этот текст записан в UTF-8, но в строке %1 есть символ, которого нет в кодовой странице 1251, поэтому Quill показывает байты файла как символы кодовой страницы 1251. Набранное вводится байтами кодовой страницы 1251, а сохранение записывает байты как есть.</translation>
    </message>
    <message>
        <source>Write error</source>
        <translation>Ошибка записи</translation>
    </message>
</context>
<context>
    <name>pane</name>
    <message>
        <source>Changed</source>
        <translation>Изменён</translation>
    </message>
    <message>
        <source>Col %d</source>
        <translation>Стлб %d</translation>
    </message>
    <message>
        <source>Line %d / %d</source>
        <translation>Стр %d / %d</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>Сохранён</translation>
    </message>
</context>
<context>
    <name>reason</name>
    <message>
        <source>it has a line longer than the 2 GB a line can hold</source>
        <translation>в нём есть строка длиннее 2 ГБ, наибольшей длины строки</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>это папка</translation>
    </message>
    <message>
        <source>it is larger than 2 GB, the most a text can hold</source>
        <translation>он больше 2 ГБ, наибольшего размера текста</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>это не обычный файл</translation>
    </message>
    <message>
        <source>it reports no size and holds more than 16 MB</source>
        <translation>его размер неизвестен, а в нём больше 16 МБ</translation>
    </message>
    <message>
        <source>there is not enough memory for its text</source>
        <translation>для его текста недостаточно памяти</translation>
    </message>
</context>
<context>
    <name>string</name>
    <message>
        <source>Col 000</source>
        <translation>Стлб 000</translation>
    </message>
    <message>
        <source>Edit a text</source>
        <translation>Правка текста</translation>
    </message>
    <message>
        <source>Line000000 / 000000</source>
        <translation>Стр 000000 / 000000</translation>
    </message>
    <message>
        <source>Quill</source>
        <translation>Quill</translation>
    </message>
    <message>
        <source>Quill


Text Files (*.txt)
.txt
Quill.Document
Text.Document</source>
        <translation>Quill


Текстовые файлы (*.txt)
.txt
Quill.Document
Text.Document</translation>
    </message>
</context>
<context>
    <name>title</name>
    <message>
        <source>NoName</source>
        <translation>Безымянный</translation>
    </message>
    <message>
        <source>Noname</source>
        <translation>Безымянный</translation>
    </message>
    <message>
        <source>Open a file with plain text</source>
        <translation>Открыть файл с простым текстом</translation>
    </message>
    <message>
        <source>Save a text</source>
        <translation>Сохранить текст</translation>
    </message>
    <message>
        <source>UTF-8 with BOM</source>
        <translation>UTF-8 с BOM</translation>
    </message>
</context>
<context>
    <name>usage</name>
    <message>
        <source>  --encoding=utf-8|cp1251  read and save FILE in UTF-8 or in code page 1251
</source>
        <translation>  --encoding=utf-8|cp1251  читать и сохранять ФАЙЛ в UTF-8 или в кодовой
                           странице 1251
</translation>
    </message>
    <message>
        <source>--encoding needs utf-8 or cp1251</source>
        <translation>для --encoding нужно utf-8 или cp1251</translation>
    </message>
    <message>
        <source>--encoding takes utf-8 or cp1251, not %1</source>
        <translation>--encoding принимает utf-8 или cp1251, а не %1</translation>
    </message>
</context>
<context>
    <name>view</name>
    <message>
        <source>[* End of text *]</source>
        <translation>[* Конец текста *]</translation>
    </message>
</context>
</TS>
