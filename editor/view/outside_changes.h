#pragma once
// What the editor does when another program changed, replaced or removed the text's file while
// it is open (CDocument's watch on it tells the document, which tells this).

#include "platform/base/file_stamp.h"

class CQuillDoc;

// Hands the change to the document's editor view.
void reactToChangeOnDisk(CQuillDoc& doc, afx::DiskChange change);
