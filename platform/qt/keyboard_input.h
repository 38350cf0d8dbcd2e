#pragma once
// The path of a key press through the application: the key-state table, the message filter, the
// window the key is addressed to (whose default processing hands the key to Qt's own widget),
// then the character messages, which meet the filter too.

#include <QKeyEvent>
#include <QWidget>

#include <functional>

// Delivers an event as Qt would (the application's base notify).
using QtDelivery = std::function<bool(QObject*, QEvent*)>;

// Handles a key press the application received for receiver. False when Qt should deliver it
// untouched (the same event again, re-sent while it is handled; or a key for an open popup menu).
bool handleKeyPress(QWidget* receiver, QKeyEvent* event, const QtDelivery& deliver);
// Whether a key for receiver belongs to one of Qt's own dialogs (a message box, a file dialog),
// which keep Qt's shortcuts (their buttons' and labels' mnemonics) as in any Qt program.
// A dialog built here that answers its own keys (the find dialog) is not one of those.
bool isToolkitDialogKey(const QObject* receiver);
// Marks a dialog built here as answering its own keys, mnemonics included: Qt's shortcut map
// would press a button only after a delay, and its keys must act at once, from any field.
void keepOwnKeys(QWidget* dialog);
// A release gives the programs nothing; it updates the key-state table.
void noteKeyRelease(const QKeyEvent* event);
