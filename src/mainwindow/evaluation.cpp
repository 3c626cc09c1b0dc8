// Evaluation of the locator pair: the two locator edits, the spelled words,
// the big distance, the reference results and the answers to bad input.
#include "colours.h"
#include "hint_texts.h"
#include "zemlany.h"

#include <QScopedValueRollback>

namespace zemlan {
namespace {

// A flash cycle has two phases, so three cycles pause for 3 × 2 × 100 = 600 ms.
constexpr int kFlashPhaseMs = 100;

QString Prompt() { return QStringLiteral("piš sem"); }

std::size_t LengthOf(const TEdit* edit) { return static_cast<std::size_t>(edit->text().size()); }

}  // namespace

void TZemlany::EvaluatePair(QString first, QString second) {  // NOLINT(performance-unnecessary-value-param)
  const PairAnswer answer = AnswerPair(first, second, CurrentPairOptions());
  // Writing a normalised text back runs that edit's change handler, which
  // evaluates the pair anew, nested, before this evaluation shows its own answer.
  if (answer.first) lok1->SetText(*answer.first);
  if (answer.second) lok2->SetText(*answer.second);
  // Shown last, so this answer replaces whatever the nested evaluations displayed.
  ShowAnswer(answer);
}

PairOptions TZemlany::CurrentPairOptions() const {
  PairOptions options;
  options.alphabet = CzechSpelling ? SpellingAlphabet::Czech : SpellingAlphabet::International;
  const ShownStations shown = StationsFor(ResultCount);
  const std::array<TEdit*, kReferenceStations> locators = ReferenceLocators();
  for (std::size_t i = 0; i < kReferenceStations; ++i) {
    // A hidden station's edit keeps its text but takes no part in the answer: with ResultCount 2
    // only station4 is passed on.
    if (shown.Shows(i)) options.references[i] = locators[i]->text();
  }
  return options;
}

// The result, course and hint are replaced each time; words and reference results missing from the
// answer leave their labels as they were.
void TZemlany::ShowAnswer(const PairAnswer& answer) {
  if (answer.firstWords) ShowWords(*answer.firstWords, OwnWords());
  if (answer.secondWords) ShowWords(*answer.secondWords, OtherWords());
  vysledek->setText(answer.result);
  ShowCourse(answer);
  SetHint(answer.hint);
  spoken_.Answer(answer.sentence);
  const std::array<TLabel*, kReferenceStations> results{vysl3, vysl4, vysl5};
  for (std::size_t i = 0; i < kReferenceStations; ++i) {
    if (answer.references[i]) results[i]->setText(*answer.references[i]);
  }
  if (answer.selectSecond) lok2->selectAll();
  if (answer.beep) platform_.Beep();
  // Flashing comes last because it holds up this method while it pauses; the texts must already be
  // in place by then.
  if (answer.flashCycles > 0) {
    // The colour passed is the edit's normal one, which Flash restores at the end: black for lok1,
    // red for lok2.
    if (answer.FirstFails()) {
      Flash(lok1, answer.flashCycles, colours::kBlack);
    } else {
      Flash(lok2, answer.flashCycles, colours::kRed);
    }
  }
}

void TZemlany::ShowWords(const SpelledWords& words, const WordLabels& labels) const {
  // The order must match that of the words; the digits share one label, so there are five.
  const std::array<TLabel*, 5> shown{labels.first, labels.second, labels.digits, labels.fifth, labels.sixth};
  for (std::size_t i = 0; i < shown.size(); ++i) shown[i]->setText(words[i]);
}

void TZemlany::Flash(TEdit* edit, int cycles, const QColor& normalTextColour) {
  const auto show = [&](const QColor& background, const QColor& text, const QColor& editText) {
    SetBackground(vysledek, background);
    SetTextColour(vysledek, text);
    // Redrawn explicitly before the pause, so that each phase is seen before the next one changes
    // the colours.
    platform_.Redraw(vysledek);
    SetTextColour(edit, editText);
    platform_.Redraw(edit);
    platform_.Pause(kFlashPhaseMs);
  };
  for (int cycle = 0; cycle < cycles; ++cycle) {
    show(colours::kRed, colours::kWhite, colours::kRed);
    show(colours::kCaption, colours::kRed, colours::kWindow);
  }
  // The last phase already left the caption background, so only the text colours need restoring.
  SetTextColour(vysledek, colours::kWhite);
  platform_.Redraw(vysledek);
  SetTextColour(edit, normalTextColour);
  platform_.Redraw(edit);
}

void TZemlany::WritePrompt() {
  // The prompt has seven characters, one more than a locator. Without this flag lok2Change, run by
  // SetText, would beep and erase it.
  QScopedValueRollback<bool> guard(writingPrompt_, true);
  lok2->SetText(Prompt());
}

// The handlers for the operator's own actions speak the last answer once
// they end; the reference stations' evaluations say nothing.
void TZemlany::lok1Change() {
  const SpokenResults::Action speaking(spoken_);
  if (LengthOf(lok1) == kLocatorLength) {
    EvaluatePair(lok1->text(), lok2->text());
    if (LengthOf(lok2) == kLocatorLength) {
      EvaluatePair(lok1->text(), lok2->text());
    } else {
      // Must follow EvaluatePair, which writes its own result to this label. WritePrompt then runs
      // lok2Change, which also clears the hint.
      vysledek->setText(QStringLiteral("z ") + lok1->text());
      WritePrompt();
    }
    lok2->setFocus();
    // With everything selected, the next typed character replaces the prompt or the old locator.
    lok2->selectAll();
  } else {
    SetHint(QString());
  }
  // Comes after the branch above, which would clear this hint. The overlong text stays in lok1,
  // whereas lok2Change empties its edit.
  if (LengthOf(lok1) > kLocatorLength) {
    platform_.Beep();
    SetHint(texts::kTooLong);
  }
}

void TZemlany::lok2Change() {
  const SpokenResults::Action speaking(spoken_);
  if (LengthOf(lok2) == kLocatorLength) {
    EvaluatePair(lok1->text(), lok2->text());
    lok2->setFocus();
    lok2->selectAll();
  } else {
    SetHint(QString());
  }
  if (LengthOf(lok2) > kLocatorLength && !writingPrompt_) {
    platform_.Beep();
    // Emptying the edit runs this handler again with length 0, which clears the hint, so the
    // message is set only afterwards.
    lok2->SetText(QString());
    SetHint(texts::kTooLong);
  }
}

// Evaluates the pair at any length, so an unfinished entry gets an answer here too.
void TZemlany::casClick() {
  const SpokenResults::Action speaking(spoken_);
  EvaluatePair(lok1->text(), lok2->text());
}

}  // namespace zemlan
