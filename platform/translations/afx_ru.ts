<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>dialog</name>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>filetype</name>
    <message>
        <source>Folder</source>
        <translation>Папка</translation>
    </message>
</context>
<context>
    <name>filter</name>
    <message>
        <source>All Files (*.*)</source>
        <translation>Все файлы (*.*)</translation>
    </message>
</context>
<context>
    <name>find</name>
    <message>
        <source>&amp;Find Next</source>
        <translation>Найти &amp;далее</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>За&amp;менить</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation>&amp;Найти:</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Find Pre&amp;vious</source>
        <translation>Найти &amp;ранее</translation>
    </message>
    <message>
        <source>Find what</source>
        <translation>Найти</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>&amp;Учитывать регистр</translation>
    </message>
    <message>
        <source>Re&amp;place with:</source>
        <translation>&amp;Заменить на:</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Замена</translation>
    </message>
    <message>
        <source>Replace &amp;All</source>
        <translation>Заменить &amp;все</translation>
    </message>
    <message>
        <source>Replace with</source>
        <translation>Заменить на</translation>
    </message>
</context>
<context>
    <name>menu</name>
    <message>
        <source>&amp;Copy&#9;Ctrl+C</source>
        <translation>&amp;Копировать&#9;Ctrl+C</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>&amp;New&#9;Ctrl+N</source>
        <translation>&amp;Создать&#9;Ctrl+N</translation>
    </message>
    <message>
        <source>&amp;Open...&#9;Ctrl+O</source>
        <translation>&amp;Открыть...&#9;Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Paste&#9;Ctrl+V</source>
        <translation>Вст&amp;авить&#9;Ctrl+V</translation>
    </message>
    <message>
        <source>&amp;Print...&#9;Ctrl+P</source>
        <translation>&amp;Печать...&#9;Ctrl+P</translation>
    </message>
    <message>
        <source>&amp;Save&#9;Ctrl+S</source>
        <translation>Со&amp;хранить&#9;Ctrl+S</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>&amp;Строка состояния</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>&amp;Панель инструментов</translation>
    </message>
    <message>
        <source>&amp;Undo&#9;Ctrl+Z</source>
        <translation>&amp;Отменить&#9;Ctrl+Z</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <source>Cu&amp;t&#9;Ctrl+X</source>
        <translation>&amp;Вырезать&#9;Ctrl+X</translation>
    </message>
    <message>
        <source>P&amp;rint Setup...</source>
        <translation>&amp;Настройка печати...</translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation>Пред&amp;варительный просмотр</translation>
    </message>
    <message>
        <source>Recent File</source>
        <translation>Последние файлы</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Сохранить &amp;как...</translation>
    </message>
</context>
<context>
    <name>message</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 уже существует.
Заменить его?</translation>
    </message>
    <message>
        <source>%1 did not exist when this text was given its name; another program has made it since.
Replace it with this text?</source>
        <translation>%1 не существовал, когда этот текст получил своё имя; с тех пор его создала другая программа.
Заменить его этим текстом?</translation>
    </message>
    <message>
        <source>%1 was changed on the disk since it was opened or last saved.
Replace it with this text?</source>
        <translation>Файл %1 изменён на диске после того, как его открыли или последний раз сохранили.
Заменить его этим текстом?</translation>
    </message>
    <message>
        <source>%1 was removed or renamed since it was opened or last saved.
Save this text there again?</source>
        <translation>Файл %1 удалён или переименован после того, как его открыли или последний раз сохранили.
Сохранить этот текст туда снова?</translation>
    </message>
    <message>
        <source>%1 was replaced by another file since it was opened or last saved.
Replace that file with this text?</source>
        <translation>Файл %1 заменён другим файлом после того, как его открыли или последний раз сохранили.
Заменить тот файл этим текстом?</translation>
    </message>
    <message>
        <source>An error occurred while reading %1.
%2.</source>
        <translation>При чтении %1 произошла ошибка.
%2.</translation>
    </message>
    <message>
        <source>Cannot open file %1.
%2.</source>
        <translation>Не удаётся открыть файл %1.
%2.</translation>
    </message>
    <message>
        <source>Cannot save file %1.
%2.</source>
        <translation>Не удаётся сохранить файл %1.
%2.</translation>
    </message>
    <message>
        <source>Could not print to %1.</source>
        <translation>Не удалось напечатать на %1.</translation>
    </message>
    <message>
        <source>Failed to open document %1.</source>
        <translation>Не удалось открыть документ %1.</translation>
    </message>
    <message>
        <source>Failed to save document %1.</source>
        <translation>Не удалось сохранить документ %1.</translation>
    </message>
    <message>
        <source>Its old contents could not be put back; they are kept in %1.</source>
        <translation>Его прежнее содержимое вернуть не удалось; оно сохранено в %1.</translation>
    </message>
    <message>
        <source>Its old contents were put back.</source>
        <translation>Его прежнее содержимое восстановлено.</translation>
    </message>
    <message>
        <source>No printer is installed. To print to a PDF file, name the file as the printer: --print-to FILE OUTPUT.pdf</source>
        <translation>Не установлен ни один принтер. Чтобы напечатать в файл PDF, укажите этот файл вместо принтера: --print-to ФАЙЛ ВЫВОД.pdf</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>Сохранить изменения в %1?</translation>
    </message>
    <message>
        <source>The save of %1 was stopped while the file was being rewritten in place. %2</source>
        <translation>Сохранение %1 остановлено, когда файл перезаписывался на месте. %2</translation>
    </message>
    <message>
        <source>The save was stopped.</source>
        <translation>Сохранение остановлено.</translation>
    </message>
    <message>
        <source>There is no printer named %1.</source>
        <translation>Принтера с именем %1 нет.</translation>
    </message>
    <message>
        <source>There is not enough memory to open the file.</source>
        <translation>Недостаточно памяти, чтобы открыть файл.</translation>
    </message>
    <message>
        <source>Yes writes this text to the file. No writes nothing, and the text stays open here.</source>
        <translation>«Да» записывает этот текст в файл. «Нет» ничего не записывает, и текст остаётся открытым здесь.</translation>
    </message>
</context>
<context>
    <name>progress</name>
    <message>
        <source>Printing</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>Printing page %1</source>
        <translation>Печать страницы %1</translation>
    </message>
    <message>
        <source>Printing page %1 of %2</source>
        <translation>Печать страницы %1 из %2</translation>
    </message>
    <message>
        <source>Reading</source>
        <translation>Чтение</translation>
    </message>
    <message>
        <source>Writing</source>
        <translation>Запись</translation>
    </message>
</context>
<context>
    <name>string</name>
    <message>
        <source>Activate Task List</source>
        <translation>Открыть список задач</translation>
    </message>
    <message>
        <source>CAP</source>
        <translation>CAP</translation>
    </message>
    <message>
        <source>Change the printer and printing options
Print Setup</source>
        <translation>Выбрать принтер и параметры печати
Настройка печати</translation>
    </message>
    <message>
        <source>Change the printing options
Page Setup</source>
        <translation>Изменить параметры печати
Параметры страницы</translation>
    </message>
    <message>
        <source>Change the window position</source>
        <translation>Изменить положение окна</translation>
    </message>
    <message>
        <source>Change the window size</source>
        <translation>Изменить размер окна</translation>
    </message>
    <message>
        <source>Close print preview mode
Cancel Preview</source>
        <translation>Закрыть предварительный просмотр
Закрыть просмотр</translation>
    </message>
    <message>
        <source>Close the active document
Close</source>
        <translation>Закрыть активный документ
Закрыть</translation>
    </message>
    <message>
        <source>Close the active window and prompts to save the documents</source>
        <translation>Закрыть активное окно с запросом на сохранение документов</translation>
    </message>
    <message>
        <source>Copy the selection and put it on the Clipboard
Copy</source>
        <translation>Копировать выделенное в буфер обмена
Копировать</translation>
    </message>
    <message>
        <source>Create a new document
New</source>
        <translation>Создать новый документ
Создать</translation>
    </message>
    <message>
        <source>Cut the selection and put it on the Clipboard
Cut</source>
        <translation>Вырезать выделенное в буфер обмена
Вырезать</translation>
    </message>
    <message>
        <source>Display full pages
Print Preview</source>
        <translation>Показать страницы целиком
Предварительный просмотр</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation>Сведения о программе, номер версии и авторские права
О программе</translation>
    </message>
    <message>
        <source>EXT</source>
        <translation>EXT</translation>
    </message>
    <message>
        <source>Enlarge the window to full size</source>
        <translation>Развернуть окно во весь экран</translation>
    </message>
    <message>
        <source>Erase everything
Erase All</source>
        <translation>Удалить всё
Удалить всё</translation>
    </message>
    <message>
        <source>Erase the selection
Erase</source>
        <translation>Удалить выделенное
Удалить</translation>
    </message>
    <message>
        <source>Find the specified text
Find</source>
        <translation>Найти заданный текст
Найти</translation>
    </message>
    <message>
        <source>Insert Clipboard contents
Paste</source>
        <translation>Вставить содержимое буфера обмена
Вставить</translation>
    </message>
    <message>
        <source>NUM</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>OLE initialization failed.  Make sure that the OLE libraries are the correct version.</source>
        <translation>Не удалось инициализировать OLE. Убедитесь, что установлена правильная версия библиотек OLE.</translation>
    </message>
    <message>
        <source>OVR</source>
        <translation>ЗАМ</translation>
    </message>
    <message>
        <source>Open an existing document
Open</source>
        <translation>Открыть существующий документ
Открыть</translation>
    </message>
    <message>
        <source>Open this document</source>
        <translation>Открыть этот документ</translation>
    </message>
    <message>
        <source>Print the active document
Print</source>
        <translation>Напечатать активный документ
Печать</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents
Exit</source>
        <translation>Завершить работу программы с запросом на сохранение документов
Выход</translation>
    </message>
    <message>
        <source>REC</source>
        <translation>ЗАП</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Redo the previously undone action
Redo</source>
        <translation>Повторить отменённое действие
Повторить</translation>
    </message>
    <message>
        <source>Reduce the window to an icon</source>
        <translation>Свернуть окно в значок</translation>
    </message>
    <message>
        <source>Repeat the last action
Repeat</source>
        <translation>Повторить последнее действие
Повторить</translation>
    </message>
    <message>
        <source>Replace specific text with different text
Replace</source>
        <translation>Заменить заданный текст другим
Заменить</translation>
    </message>
    <message>
        <source>Restore the window to normal size</source>
        <translation>Восстановить обычный размер окна</translation>
    </message>
    <message>
        <source>SCRL</source>
        <translation>SCRL</translation>
    </message>
    <message>
        <source>Save the active document
Save</source>
        <translation>Сохранить активный документ
Сохранить</translation>
    </message>
    <message>
        <source>Save the active document with a new name
Save As</source>
        <translation>Сохранить активный документ под новым именем
Сохранить как</translation>
    </message>
    <message>
        <source>Select the entire document
Select All</source>
        <translation>Выделить весь документ
Выделить всё</translation>
    </message>
    <message>
        <source>Show or hide the toolbar
Toggle ToolBar</source>
        <translation>Показать или скрыть панель инструментов
Панель инструментов</translation>
    </message>
    <message>
        <source>Split the active window into panes
Split</source>
        <translation>Разделить активное окно на области
Разделить</translation>
    </message>
    <message>
        <source>Switch back to the previous window pane
Previous Pane</source>
        <translation>Вернуться к предыдущей области окна
Предыдущая область</translation>
    </message>
    <message>
        <source>Switch to the next document window</source>
        <translation>Перейти к следующему окну документа</translation>
    </message>
    <message>
        <source>Switch to the next window pane
Next Pane</source>
        <translation>Перейти к следующей области окна
Следующая область</translation>
    </message>
    <message>
        <source>Switch to the previous document window</source>
        <translation>Перейти к предыдущему окну документа</translation>
    </message>
    <message>
        <source>Undo the last action
Undo</source>
        <translation>Отменить последнее действие
Отменить</translation>
    </message>
</context>
<context>
    <name>title</name>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Предварительный просмотр</translation>
    </message>
    <message>
        <source>Print Setup</source>
        <translation>Настройка печати</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Сохранить как</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Без имени</translation>
    </message>
</context>
<context>
    <name>usage</name>
    <message>
        <source> or </source>
        <translation> или </translation>
    </message>
    <message>
        <source>%1 needs %2</source>
        <translation>%1: нужно указать %2</translation>
    </message>
    <message>
        <source>%1 needs a value before %2</source>
        <translation>%1: нужно значение перед %2</translation>
    </message>
    <message>
        <source>%1 takes %2, not %3</source>
        <translation>%1 принимает %2, а не %3</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 не принимает значения</translation>
    </message>
    <message>
        <source>%1 takes nothing else: %2</source>
        <translation>%1 не принимает ничего другого: %2</translation>
    </message>
    <message>
        <source>%1, Version %2
%3
</source>
        <translation>%1, версия %2
%3
</translation>
    </message>
    <message>
        <source>%1: no display to show the window on (DISPLAY is not set)
</source>
        <translation>%1: нет дисплея, чтобы показать окно (DISPLAY не задана)
</translation>
    </message>
    <message>
        <source>%1: registers no document type
</source>
        <translation>%1: не регистрирует тип документов
</translation>
    </message>
    <message>
        <source>Usage: %1%3 [FILE]
       %1%3 --print FILE
       %1%3 --print-to FILE PRINTER
       %1%3 --shell-open FILE
       %1 --desktop-entry EXEC
       %1 --help | --version

  FILE                     open FILE (with none: a new document)
  --print FILE             print FILE on the default printer, then end
  --print-to FILE PRINTER  print FILE on PRINTER, then end; a PRINTER
                           ending in .pdf is a PDF file to write
  --shell-open FILE        open FILE in the running %2, or start with it
  --desktop-entry EXEC     print the desktop entry that opens documents
                           with EXEC, then end
%4  --help                   show this help, then end
  --version                show the version, then end
</source>
        <translation>Использование: %1%3 [ФАЙЛ]
                %1%3 --print ФАЙЛ
                %1%3 --print-to ФАЙЛ ПРИНТЕР
                %1%3 --shell-open ФАЙЛ
                %1 --desktop-entry EXEC
                %1 --help | --version

  ФАЙЛ                     открыть ФАЙЛ (без него: новый документ)
  --print ФАЙЛ             напечатать ФАЙЛ на принтере по умолчанию и завершиться
  --print-to ФАЙЛ ПРИНТЕР  напечатать ФАЙЛ на ПРИНТЕРЕ и завершиться; ПРИНТЕР,
                           оканчивающийся на .pdf, — это файл PDF для записи
  --shell-open ФАЙЛ        открыть ФАЙЛ в запущенном %2 или запуститься с ним
  --desktop-entry EXEC     вывести ярлык рабочего стола, открывающий документы
                           программой EXEC, и завершиться
%4  --help                   показать эту справку и завершиться
  --version                показать версию и завершиться
</translation>
    </message>
    <message>
        <source>a file name</source>
        <translation>имя файла</translation>
    </message>
    <message>
        <source>a printer</source>
        <translation>принтер</translation>
    </message>
    <message>
        <source>a program path</source>
        <translation>путь к программе</translation>
    </message>
    <message>
        <source>only one file can be named: %1</source>
        <translation>можно указать только один файл: %1</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>неизвестный ключ %1</translation>
    </message>
</context>
</TS>
