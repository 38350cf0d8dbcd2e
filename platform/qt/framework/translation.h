#pragma once
// Qt's own texts in the programs' language: called once the toolkit's application exists.

namespace afx {
void installToolkitTranslation();
} // namespace afx
