#pragma once
// What the question displays share that needs no window: the read-only state, the text rules
// of captions and typed commands, the question's text and the attempted mark. The router
// simulation's command matching uses them too, so they stand apart from QuestionHost.
#include <QString>

namespace presenters {

// A graded test is on screen: a saved result replayed, or the incorrect questions reviewed after
// grading. Nothing the candidate does is then stored, and the choices are shown marked.
bool readOnlyMode();

// A text from the database as a label caption: every "&" doubled, so that it shows as written
// and never marks an access key.
QString labelText(const QString& text);

// The text of a question of the bank that has a category; empty for any other id.
QString questionText(int qid);

// The trim of a caption or a typed command: blanks only, at both ends; tabs and other
// characters stay, as the windows trim.
QString trimBlanks(const QString& s);

// A layout value kept in the stored-top lists and given to a scroll bar: the nearest whole twip
// (halves to even), held within the 16-bit range those lists were designed with.
int wholeTwips(double twips);

// The question on screen (gintQId) counts as attempted in the test's list.
void SetAttempted();

}  // namespace presenters
