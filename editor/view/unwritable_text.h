#pragma once
// Save's refusal of a text its encoding cannot hold.

#include "editor/text/text_encoding.h"

class CQuillView;

// Whether the text of the view may be written in encoding: false, after saying which line holds
// a character the encoding lacks, when it has one; nothing is written then.
bool mayWriteIn(CQuillView& view, const TextList& lines, TextEncoding encoding);
