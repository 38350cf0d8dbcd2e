<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>dialog</name>
    <message>
        <source>About Moth</source>
        <translation>О программе Moth</translation>
    </message>
    <message>
        <source>Keyboard message monitor</source>
        <translation>Монитор сообщений клавиатуры</translation>
    </message>
    <message>
        <source>Moth, Version 1.0</source>
        <translation>Moth, версия 1.0</translation>
    </message>
</context>
<context>
    <name>menu</name>
    <message>
        <source>&amp;About Moth...</source>
        <translation>&amp;О программе Moth...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>В&amp;ыход</translation>
    </message>
</context>
<context>
    <name>message</name>
    <message>
        <source>Moth holds no text, so saving would empty %1.</source>
        <translation>В Moth нет текста, поэтому сохранение опустошило бы %1.</translation>
    </message>
    <message>
        <source>The file was left as it is. Choose a new file, or an empty one, to save to.</source>
        <translation>Файл оставлен как есть. Для сохранения выберите новый или пустой файл.</translation>
    </message>
</context>
<context>
    <name>string</name>
    <message>
        <source>Moth</source>
        <translation>Moth</translation>
    </message>
    <message>
        <source>Moth

Moth


Moth.Document
Moth.Document</source>
        <translation>Moth

Moth


Moth.Document
Moth.Document</translation>
    </message>
    <message>
        <source>Show or hide the status bar
Toggle StatusBar</source>
        <translation>Показать или скрыть строку состояния
Строка состояния</translation>
    </message>
</context>
<context>
    <name>view</name>
    <message>
        <source>OnChar: nChar=0x%X  nFlags=0x%X   character: %c</source>
        <translation>OnChar: nChar=0x%X  nFlags=0x%X   символ: %c</translation>
    </message>
    <message>
        <source>OnKeyDown: nChar=0x%X  nFlags=0x%X   character: %c</source>
        <translation>OnKeyDown: nChar=0x%X  nFlags=0x%X   символ: %c</translation>
    </message>
    <message>
        <source>OnSysChar: nChar=0x%X  nFlags=0x%X   character: %c</source>
        <translation>OnSysChar: nChar=0x%X  nFlags=0x%X   символ: %c</translation>
    </message>
    <message>
        <source>PreTranslateMessage: message=0x%X  wParam=0x%X   lParam=0x%X</source>
        <translation>PreTranslateMessage: message=0x%X  wParam=0x%X   lParam=0x%X</translation>
    </message>
</context>
</TS>
