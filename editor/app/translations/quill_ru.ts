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
    <name>encoding</name>
    <message>
        <source>Mac Cyrillic</source>
        <translation>Mac Cyrillic</translation>
    </message>
</context>
<context>
    <name>filter</name>
    <message>
        <source>Text files</source>
        <translation>Текстовые файлы</translation>
    </message>
    <message>
        <source>Text files in CP866</source>
        <translation>Текстовые файлы в CP866</translation>
    </message>
    <message>
        <source>Text files in CP866, LF line ends</source>
        <translation>Текстовые файлы в CP866, концы строк LF</translation>
    </message>
    <message>
        <source>Text files in ISO-8859-5</source>
        <translation>Текстовые файлы в ISO-8859-5</translation>
    </message>
    <message>
        <source>Text files in ISO-8859-5, LF line ends</source>
        <translation>Текстовые файлы в ISO-8859-5, концы строк LF</translation>
    </message>
    <message>
        <source>Text files in KOI8-R</source>
        <translation>Текстовые файлы в KOI8-R</translation>
    </message>
    <message>
        <source>Text files in KOI8-R, LF line ends</source>
        <translation>Текстовые файлы в KOI8-R, концы строк LF</translation>
    </message>
    <message>
        <source>Text files in KOI8-U</source>
        <translation>Текстовые файлы в KOI8-U</translation>
    </message>
    <message>
        <source>Text files in KOI8-U, LF line ends</source>
        <translation>Текстовые файлы в KOI8-U, концы строк LF</translation>
    </message>
    <message>
        <source>Text files in Mac Cyrillic</source>
        <translation>Текстовые файлы в Mac Cyrillic</translation>
    </message>
    <message>
        <source>Text files in Mac Cyrillic, LF line ends</source>
        <translation>Текстовые файлы в Mac Cyrillic, концы строк LF</translation>
    </message>
    <message>
        <source>Text files in UTF-16 BE</source>
        <translation>Текстовые файлы в UTF-16 BE</translation>
    </message>
    <message>
        <source>Text files in UTF-16 BE, LF line ends</source>
        <translation>Текстовые файлы в UTF-16 BE, концы строк LF</translation>
    </message>
    <message>
        <source>Text files in UTF-16 LE</source>
        <translation>Текстовые файлы в UTF-16 LE</translation>
    </message>
    <message>
        <source>Text files in UTF-16 LE, LF line ends</source>
        <translation>Текстовые файлы в UTF-16 LE, концы строк LF</translation>
    </message>
    <message>
        <source>Text files in UTF-8</source>
        <translation>Текстовые файлы в UTF-8</translation>
    </message>
    <message>
        <source>Text files in UTF-8, LF line ends</source>
        <translation>Текстовые файлы в UTF-8, концы строк LF</translation>
    </message>
    <message>
        <source>Text files, LF line ends</source>
        <translation>Текстовые файлы, концы строк LF</translation>
    </message>
</context>
<context>
    <name>key</name>
    <message>
        <source>Any other key that makes a character</source>
        <translation>Любая другая клавиша, дающая символ</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Backspace</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Стрелка вниз</translation>
    </message>
    <message>
        <source>End</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Escape</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>Keypad %1</source>
        <translation>Цифровая %1</translation>
    </message>
    <message>
        <source>Keypad *</source>
        <translation>Цифровая *</translation>
    </message>
    <message>
        <source>Keypad +</source>
        <translation>Цифровая +</translation>
    </message>
    <message>
        <source>Keypad -</source>
        <translation>Цифровая -</translation>
    </message>
    <message>
        <source>Keypad .</source>
        <translation>Цифровая .</translation>
    </message>
    <message>
        <source>Keypad /</source>
        <translation>Цифровая /</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Клавиши</translation>
    </message>
    <message>
        <source>Keys of Quill</source>
        <translation>Клавиши Quill</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Стрелка влево</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>Page Down</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>Page Up</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Стрелка вправо</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Пробел</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Type it at the caret</source>
        <translation>Ввести его у курсора</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Стрелка вверх</translation>
    </message>
    <message>
        <source>What they do</source>
        <translation>Что они делают</translation>
    </message>
    <message>
        <source>delete the byte at the caret</source>
        <translation>удалить байт у курсора</translation>
    </message>
    <message>
        <source>delete the byte before the caret</source>
        <translation>удалить байт перед курсором</translation>
    </message>
    <message>
        <source>delete the caret&apos;s line</source>
        <translation>удалить строку курсора</translation>
    </message>
    <message>
        <source>insert a space at the caret</source>
        <translation>вставить пробел у курсора</translation>
    </message>
    <message>
        <source>insert an empty line at the caret&apos;s row</source>
        <translation>вставить пустую строку на месте строки курсора</translation>
    </message>
    <message>
        <source>insert spaces up to the next tab stop</source>
        <translation>вставить пробелы до следующей позиции табуляции</translation>
    </message>
    <message>
        <source>key %1</source>
        <translation>клавиша %1</translation>
    </message>
    <message>
        <source>move the caret down a page</source>
        <translation>переместить курсор на страницу вниз</translation>
    </message>
    <message>
        <source>move the caret down a row</source>
        <translation>переместить курсор на строку вниз</translation>
    </message>
    <message>
        <source>move the caret left a column</source>
        <translation>переместить курсор на столбец влево</translation>
    </message>
    <message>
        <source>move the caret right a column</source>
        <translation>переместить курсор на столбец вправо</translation>
    </message>
    <message>
        <source>move the caret to the end of its line</source>
        <translation>переместить курсор в конец его строки</translation>
    </message>
    <message>
        <source>move the caret to the end of the text</source>
        <translation>переместить курсор в конец текста</translation>
    </message>
    <message>
        <source>move the caret to the next tab stop</source>
        <translation>переместить курсор к следующей позиции табуляции</translation>
    </message>
    <message>
        <source>move the caret to the previous tab stop</source>
        <translation>переместить курсор к предыдущей позиции табуляции</translation>
    </message>
    <message>
        <source>move the caret to the start of its line</source>
        <translation>переместить курсор в начало его строки</translation>
    </message>
    <message>
        <source>move the caret to the start of the text</source>
        <translation>переместить курсор в начало текста</translation>
    </message>
    <message>
        <source>move the caret up a page</source>
        <translation>переместить курсор на страницу вверх</translation>
    </message>
    <message>
        <source>move the caret up a row</source>
        <translation>переместить курсор на строку вверх</translation>
    </message>
    <message>
        <source>quit</source>
        <translation>выйти</translation>
    </message>
    <message>
        <source>save the text</source>
        <translation>сохранить текст</translation>
    </message>
    <message>
        <source>split the line at the caret</source>
        <translation>разбить строку у курсора</translation>
    </message>
    <message>
        <source>start a new text</source>
        <translation>начать новый текст</translation>
    </message>
</context>
<context>
    <name>menu</name>
    <message>
        <source>&amp;About Quill...</source>
        <translation>&amp;О программе Quill...</translation>
    </message>
    <message>
        <source>&amp;Find...&#9;Ctrl+F</source>
        <translation>&amp;Найти...&#9;Ctrl+F</translation>
    </message>
    <message>
        <source>&amp;ISO-8859-5</source>
        <translation>&amp;ISO-8859-5</translation>
    </message>
    <message>
        <source>&amp;KOI8-R</source>
        <translation>&amp;KOI8-R</translation>
    </message>
    <message>
        <source>&amp;Keys&#9;F1</source>
        <translation>&amp;Клавиши&#9;F1</translation>
    </message>
    <message>
        <source>&amp;Mac Cyrillic</source>
        <translation>&amp;Mac Cyrillic</translation>
    </message>
    <message>
        <source>&amp;Redo&#9;Ctrl+Y</source>
        <translation>&amp;Повторить&#9;Ctrl+Y</translation>
    </message>
    <message>
        <source>C&amp;P866</source>
        <translation>C&amp;P866</translation>
    </message>
    <message>
        <source>CP&amp;1251</source>
        <translation>CP&amp;1251</translation>
    </message>
    <message>
        <source>E&amp;xit&#9;Ctrl+Q</source>
        <translation>В&amp;ыход&#9;Ctrl+Q</translation>
    </message>
    <message>
        <source>Find &amp;Next&#9;F3</source>
        <translation>Найти &amp;далее&#9;F3</translation>
    </message>
    <message>
        <source>Find &amp;Previous&#9;Shift+F3</source>
        <translation>Найти &amp;ранее&#9;Shift+F3</translation>
    </message>
    <message>
        <source>KOI8-&amp;U</source>
        <translation>KOI8-&amp;U</translation>
    </message>
    <message>
        <source>R&amp;eplace...&#9;Ctrl+H</source>
        <translation>&amp;Заменить...&#9;Ctrl+H</translation>
    </message>
    <message>
        <source>Reopen with &amp;Encoding</source>
        <translation>Открыть &amp;заново в кодировке</translation>
    </message>
    <message>
        <source>UTF-&amp;8</source>
        <translation>UTF-&amp;8</translation>
    </message>
    <message>
        <source>UTF-1&amp;6</source>
        <translation>UTF-1&amp;6</translation>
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
        <source> (passed the end, continued from the start)</source>
        <translation> (пройден конец, поиск продолжен с начала)</translation>
    </message>
    <message>
        <source> (passed the start, continued from the end)</source>
        <translation> (пройдено начало, поиск продолжен с конца)</translation>
    </message>
    <message>
        <source>%1 has no byte in code page 1251: typed as a space</source>
        <translation>В кодовой странице 1251 нет байта для %1: введён пробел</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 из %2</translation>
    </message>
    <message numerus="yes">
        <source>%n character that code page 1251 lacks was pasted as a space.</source>
        <translation>
            <numerusform>%n символ, которого нет в кодовой странице 1251, вставлен как пробел.</numerusform>
            <numerusform>%n символа, которых нет в кодовой странице 1251, вставлены как пробелы.</numerusform>
            <numerusform>%n символов, которых нет в кодовой странице 1251, вставлены как пробелы.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n characters that code page 1251 lacks were pasted as spaces.</source>
        <translation>
            <numerusform>%n символ, которого нет в кодовой странице 1251, вставлен как пробел.</numerusform>
            <numerusform>%n символа, которых нет в кодовой странице 1251, вставлены как пробелы.</numerusform>
            <numerusform>%n символов, которых нет в кодовой странице 1251, вставлены как пробелы.</numerusform>
        </translation>
    </message>
    <message>
        <source>Another program changed %1, and this text has unsaved changes.

Reload the file? Yes reloads it and drops the unsaved changes; No keeps this text, and Save then asks before it writes over the file.</source>
        <translation>Другая программа изменила %1, а в этом тексте есть несохранённые изменения.

Прочитать файл заново? «Да» читает его заново и отбрасывает несохранённые изменения; «Нет» оставляет этот текст, и сохранение тогда спросит, прежде чем записать файл поверх.</translation>
    </message>
    <message>
        <source>Cannot open %1: %2.</source>
        <translation>Не удаётся открыть %1: %2.</translation>
    </message>
    <message>
        <source>Change that character, or choose another encoding with Save As. Nothing was written.</source>
        <translation>Измените этот символ или выберите другую кодировку в «Сохранить как». Ничего не записано.</translation>
    </message>
    <message>
        <source>Could not reload %1: %2.</source>
        <translation>Не удалось прочитать заново %1: %2.</translation>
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
        <source>Found on line %1; counting the matches...</source>
        <translation>Найдено в строке %1; совпадения подсчитываются...</translation>
    </message>
    <message>
        <source>Line %1 holds a NUL byte: Quill keeps a line only up to its first NUL, so the rest of that line (and of any later line with a NUL) was not read. Save would write the text without those bytes.</source>
        <translation>В строке %1 есть байт NUL: Quill хранит строку только до первого NUL, поэтому остаток этой строки (и каждой следующей строки с NUL) не прочитан. Сохранение запишет текст без этих байтов.</translation>
    </message>
    <message>
        <source>Line %1 holds a byte 26 (Control+Z), where the Open command stops reading a file: %2</source>
        <translation>В строке %1 есть байт 26 (Control+Z), на котором команда «Открыть» прекращает чтение файла: %2</translation>
    </message>
    <message>
        <source>Line %1 holds a character that %2 lacks, so the text cannot be saved in %2.</source>
        <translation>В строке %1 есть символ, которого нет в %2, поэтому текст нельзя сохранить в %2.</translation>
    </message>
    <message>
        <source>Line %1 holds a tab: Quill shows tabs as spaces up to the next stop of 8, and Save writes those spaces, so a file that needs its tabs (a Makefile, a table of tab-separated values) would change.</source>
        <translation>В строке %1 есть табуляция: Quill показывает табуляции пробелами до следующей позиции, кратной 8, и сохранение записывает эти пробелы, поэтому файл, которому нужны табуляции (Makefile, таблица со значениями через табуляцию), изменится.</translation>
    </message>
    <message>
        <source>Not found: %1</source>
        <translation>Не найдено: %1</translation>
    </message>
    <message>
        <source>Not found: %1 (code page 1251 has no &quot;%2&quot;)</source>
        <translation>Не найдено: %1 (в кодовой странице 1251 нет «%2»)</translation>
    </message>
    <message>
        <source>Not replaced: code page 1251 has no &quot;%1&quot;</source>
        <translation>Не заменено: в кодовой странице 1251 нет «%1»</translation>
    </message>
    <message>
        <source>Quill was ended before a text was saved. It was kept in a copy:</source>
        <translation>Quill завершился до того, как текст был сохранён. Он сохранён в копии:</translation>
    </message>
    <message>
        <source>Quill was ended before changes to this text were saved. They were kept in a copy that is newer than the text:</source>
        <translation>Quill был завершён до того, как изменения этого текста были сохранены. Они сохранены в копии, которая новее текста:</translation>
    </message>
    <message>
        <source>Quill was ended before changes to this text were saved. They were kept in copies that are newer than the text, the newest first:</source>
        <translation>Quill был завершён до того, как изменения этого текста были сохранены. Они сохранены в копиях, которые новее текста, сначала самые новые:</translation>
    </message>
    <message>
        <source>Quill was ended before texts were saved. They were kept in copies, the newest first:</source>
        <translation>Quill завершился до того, как тексты были сохранены. Они сохранены в копиях, сначала самые новые:</translation>
    </message>
    <message>
        <source>Quill was ended while it wrote a file with several names in place, so that file may hold part of a new text and part of the old. The old contents are kept whole in a copy named after the file:</source>
        <translation>Quill был завершён, когда записывал на место файл с несколькими именами, поэтому в этом файле может оказаться часть нового текста и часть старого. Старое содержимое целиком сохранено в копии, названной по файлу:</translation>
    </message>
    <message>
        <source>Quill was ended while it wrote a file with several names in place, so that file may hold part of a new text and part of the old. The old contents are kept whole in copies named after the files, the newest first:</source>
        <translation>Quill был завершён, когда записывал на место файл с несколькими именами, поэтому в этом файле может оказаться часть нового текста и часть старого. Старое содержимое целиком сохранено в копиях, названных по файлам, сначала самые новые:</translation>
    </message>
    <message>
        <source>Quill was ended while it wrote this text&apos;s file in place, so the file may hold part of the new text and part of the old. Its old contents are kept whole in a copy:</source>
        <translation>Quill был завершён, когда записывал файл этого текста на место, поэтому в файле может оказаться часть нового текста и часть старого. Его старое содержимое целиком сохранено в копии:</translation>
    </message>
    <message>
        <source>Quill was ended while it wrote this text&apos;s file in place, so the file may hold part of the new text and part of the old. Its old contents are kept whole in copies, the newest first:</source>
        <translation>Quill был завершён, когда записывал файл этого текста на место, поэтому в файле может оказаться часть нового текста и часть старого. Его старое содержимое целиком сохранено в копиях, сначала самые новые:</translation>
    </message>
    <message>
        <source>Reloaded %1: another program changed it.</source>
        <translation>%1 прочитан заново: его изменила другая программа.</translation>
    </message>
    <message>
        <source>Removed %1: another program removed or renamed it.</source>
        <translation>%1 удалён: другая программа удалила или переименовала его.</translation>
    </message>
    <message numerus="yes">
        <source>Replaced %n match</source>
        <translation>
            <numerusform>Заменено %n совпадение</numerusform>
            <numerusform>Заменено %n совпадения</numerusform>
            <numerusform>Заменено %n совпадений</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Replaced %n matches</source>
        <translation>
            <numerusform>Заменено %n совпадение</numerusform>
            <numerusform>Заменено %n совпадения</numerusform>
            <numerusform>Заменено %n совпадений</numerusform>
        </translation>
    </message>
    <message>
        <source>The oldest changes can no longer be undone: the undo history is full.</source>
        <translation>Самые старые изменения больше нельзя отменить: журнал отмены заполнен.</translation>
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
        <source>This text is a %1 file shown as its bytes. Written as %2, each of those bytes would be converted as the code page 1251 character it shows, and every character beyond ASCII would become another.</source>
        <translation>Этот текст — файл %1, показанный своими байтами. При записи в %2 каждый из этих байтов был бы преобразован как символ кодовой страницы 1251, который он показывает, и каждый символ вне ASCII превратился бы в другой.</translation>
    </message>
    <message>
        <source>This text is a UTF-8 file shown as its bytes. Written as UTF-8, each of those bytes would be encoded a second time, and every character beyond ASCII would become two or more others.</source>
        <translation>Этот текст — файл UTF-8, показанный своими байтами. При записи в UTF-8 каждый из этих байтов был бы закодирован повторно, и каждый символ вне ASCII превратился бы в два или больше других.</translation>
    </message>
    <message>
        <source>This text is not valid %1, so Quill shows its bytes as code page 1251 characters, and Save writes them as they are.</source>
        <translation>Этот текст не является допустимым %1, поэтому Quill показывает его байты как символы кодовой страницы 1251, а сохранение записывает их как есть.</translation>
    </message>
    <message>
        <source>This text is not valid UTF-8, so Quill shows its bytes as code page 1251 characters, and Save writes them as they are.</source>
        <translation>Этот текст не является допустимым UTF-8, поэтому Quill показывает его байты как символы кодовой страницы 1251, а сохранение записывает их как есть.</translation>
    </message>
    <message>
        <source>This text is written in %2, but line %1 holds a character that code page 1251 lacks, so Quill shows the file&apos;s bytes as code page 1251 characters, and Save writes the bytes as they are.</source>
        <translation>Этот текст записан в %2, но в строке %1 есть символ, которого нет в кодовой странице 1251, поэтому Quill показывает байты файла как символы кодовой страницы 1251, а сохранение записывает байты как есть.</translation>
    </message>
    <message>
        <source>This text is written in UTF-8, but line %1 holds a character that code page 1251 lacks, so Quill shows the file&apos;s bytes as code page 1251 characters. What you type goes in as UTF-8 bytes, and Save writes the bytes as they are.</source>
        <translation>Этот текст записан в UTF-8, но в строке %1 есть символ, которого нет в кодовой странице 1251, поэтому Quill показывает байты файла как символы кодовой страницы 1251. Вводимое вами попадает в текст байтами UTF-8, а сохранение записывает байты как есть.</translation>
    </message>
    <message>
        <source>Write error</source>
        <translation>Ошибка записи</translation>
    </message>
    <message>
        <source>Yes writes the bytes as they are, so the file stays the %1 it was. No converts them. Cancel writes nothing.</source>
        <translation>«Да» записывает байты как есть, и файл остаётся в %1, как был. «Нет» преобразует их. «Отмена» ничего не записывает.</translation>
    </message>
    <message>
        <source>Yes writes the bytes as they are, so the file stays the UTF-8 it was. No encodes them again. Cancel writes nothing.</source>
        <translation>«Да» записывает байты как есть, и файл остаётся тем же UTF-8. «Нет» кодирует их ещё раз. «Отмена» ничего не записывает.</translation>
    </message>
    <message>
        <source>that byte, the last of the file, was not read. Save would write the text without it.</source>
        <translation>этот байт, последний в файле, не прочитан. Сохранение запишет текст без него.</translation>
    </message>
    <message numerus="yes">
        <source>the last %n bytes of the file, from that byte on, were not read. Save would write the text without them.</source>
        <translation>
            <numerusform>последний %n байт файла, начиная с этого байта, не прочитан. Сохранение запишет текст без него.</numerusform>
            <numerusform>последние %n байта файла, начиная с этого байта, не прочитаны. Сохранение запишет текст без них.</numerusform>
            <numerusform>последние %n байтов файла, начиная с этого байта, не прочитаны. Сохранение запишет текст без них.</numerusform>
        </translation>
    </message>
    <message>
        <source>the rest of the file was not read. Save would write the text without it.</source>
        <translation>остаток файла не прочитан. Сохранение запишет текст без него.</translation>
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
        <source>Mac Cyrillic</source>
        <translation>Mac Cyrillic</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>Сохранён</translation>
    </message>
    <message>
        <source>UTF-16 LE no BOM</source>
        <translation>UTF-16 LE без BOM</translation>
    </message>
</context>
<context>
    <name>progress</name>
    <message>
        <source>Pasting</source>
        <translation>Вставка</translation>
    </message>
    <message>
        <source>Replacing in</source>
        <translation>Замена в</translation>
    </message>
    <message>
        <source>the clipboard&apos;s text</source>
        <translation>текста из буфера обмена</translation>
    </message>
</context>
<context>
    <name>reason</name>
    <message>
        <source>it has a line longer than the 2 GB a line can hold</source>
        <translation>в нём есть строка длиннее 2 ГБ, наибольшей длины строки</translation>
    </message>
    <message>
        <source>it is UTF-16 with a character code page 1251 lacks, or not valid UTF-16, so its text cannot be kept</source>
        <translation>это UTF-16 с символом, которого нет в кодовой странице 1251, или не UTF-16 вовсе, и его текст нельзя сохранить</translation>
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
        <source>Find the next match of the text last searched for
Find Next</source>
        <translation>Найти следующее совпадение с последним искомым текстом
Найти далее</translation>
    </message>
    <message>
        <source>Find the previous match of the text last searched for
Find Previous</source>
        <translation>Найти предыдущее совпадение с последним искомым текстом
Найти ранее</translation>
    </message>
    <message>
        <source>Line000000 / 000000</source>
        <translation>Стр 000000 / 000000</translation>
    </message>
    <message>
        <source>List every key and what it does
Keys</source>
        <translation>Показать все клавиши и что они делают
Клавиши</translation>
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
    <message>
        <source>Read the text again from its file in CP866
Reopen in CP866</source>
        <translation>Прочитать текст из его файла заново в CP866
Открыть заново в CP866</translation>
    </message>
    <message>
        <source>Read the text again from its file in ISO-8859-5
Reopen in ISO-8859-5</source>
        <translation>Прочитать текст из его файла заново в ISO-8859-5
Открыть заново в ISO-8859-5</translation>
    </message>
    <message>
        <source>Read the text again from its file in KOI8-R
Reopen in KOI8-R</source>
        <translation>Прочитать текст из его файла заново в KOI8-R
Открыть заново в KOI8-R</translation>
    </message>
    <message>
        <source>Read the text again from its file in KOI8-U
Reopen in KOI8-U</source>
        <translation>Прочитать текст из его файла заново в KOI8-U
Открыть заново в KOI8-U</translation>
    </message>
    <message>
        <source>Read the text again from its file in Mac Cyrillic
Reopen in Mac Cyrillic</source>
        <translation>Прочитать текст из его файла заново в Mac Cyrillic
Открыть заново в Mac Cyrillic</translation>
    </message>
    <message>
        <source>Read the text again from its file in UTF-16
Reopen in UTF-16</source>
        <translation>Прочитать текст из его файла заново в UTF-16
Открыть заново в UTF-16</translation>
    </message>
    <message>
        <source>Read the text again from its file in UTF-8
Reopen in UTF-8</source>
        <translation>Прочитать текст из его файла заново в UTF-8
Открыть заново в UTF-8</translation>
    </message>
    <message>
        <source>Read the text again from its file in code page 1251
Reopen in CP1251</source>
        <translation>Прочитать текст из его файла заново в кодовой странице 1251
Открыть заново в CP1251</translation>
    </message>
    <message>
        <source>UTF-16 LE no BOM CR LF</source>
        <translation>UTF-16 LE без BOM CR LF</translation>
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
        <source>UTF-16 LE without BOM</source>
        <translation>UTF-16 LE без BOM</translation>
    </message>
    <message>
        <source>UTF-8 with BOM</source>
        <translation>UTF-8 с BOM</translation>
    </message>
    <message>
        <source>read-only</source>
        <translation>только чтение</translation>
    </message>
</context>
<context>
    <name>usage</name>
    <message>
        <source>read and save FILE in UTF-8, in code page 1251, in KOI8-R,
KOI8-U, CP866, ISO-8859-5, Mac Cyrillic, or in UTF-16
(by its mark; little-endian without one)</source>
        <translation>читать и сохранять ФАЙЛ в UTF-8, в кодовой странице 1251,
в KOI8-R, KOI8-U, CP866, ISO-8859-5, Mac Cyrillic или в UTF-16
(по его метке; без метки — little-endian)</translation>
    </message>
    <message>
        <source>save FILE with LF or with CR LF line ends</source>
        <translation>сохранять ФАЙЛ с концами строк LF или CR LF</translation>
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
