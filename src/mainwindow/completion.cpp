// Enter in the locator edits: in the other station's edit it completes a
// short entry from the front of the operator's own locator.
#include "hint_texts.h"
#include "zemlany.h"

namespace zemlan {
namespace {

// The main Enter key and the keypad's Enter are one key here.
bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

void TZemlany::lok1KeyDown(int key, Qt::KeyboardModifiers) {
  if (!IsEnter(key)) return;
  platform_.Beep();
  SetHint(texts::kEnterNotNeeded);
}

void TZemlany::lok2KeyDown(int key, Qt::KeyboardModifiers) {
  if (!IsEnter(key)) return;
  platform_.Beep();
  const QString typed = lok2->text();
  const QString own = lok1->text();
  if (typed.isEmpty()) return lok2->SetText(own);
  if (typed.size() >= qsizetype{kLocatorLength}) return SetHint(texts::kEnterNotNeeded);
  const qsizetype needed = qsizetype{kLocatorLength} - typed.size();
  // Nothing to complete from: the own locator is shorter than a locator.
  if (own.size() < needed) return SetHint(texts::kSixCharacters);
  lok2->SetText(own.left(needed) + typed);
}

}  // namespace zemlan
