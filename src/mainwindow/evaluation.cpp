// Evaluation of the locator pair: the two locator edits, the spelled words,
// the big distance, the reference results and the answers to bad input.
#include "codepage.h"
#include "colours.h"
#include "locator.h"
#include "texts.h"
#include "zemlany.h"

#include <QScopedValueRollback>

namespace zemlan {
namespace {

constexpr int kFlashPhaseMs = 100;

QString Prompt() { return QStringLiteral("piš sem"); }

qsizetype LengthOf(const TEdit* edit) { return edit->text().size(); }

}  // namespace

void TZemlany::EvaluatePair(QString firstText, QString secondText) {  // NOLINT(performance-unnecessary-value-param)
  std::string first = ToCp1250(firstText);
  std::string second = ToCp1250(secondText);
  if (first.size() != 6) return AnswerIncompleteLocator();
  first = NormalizeLocator(first);
  lok1->SetText(FromCp1250(first));
  if (second.size() != 6) return AnswerIncompleteLocator();
  second = NormalizeLocator(second);
  lok2->SetText(FromCp1250(second));

  if (!IsLocator(first)) return AnswerInvalidLocator(first, OwnWords(), lok1, 1, colours::kBlack);
  Spell(first, OwnWords());
  if (!IsLocator(second)) return AnswerInvalidLocator(second, OtherWords(), lok2, 5, colours::kRed);
  Spell(second, OtherWords());

  SetHint(QStringLiteral("  Gratuluji, obdržel jsi výsledek ..."));
  const std::int32_t kilometres = LocatorDistance(first, second);
  QString distance = QString::number(kilometres);
  if (distance.size() < 4) distance += QStringLiteral(" km");
  vysledek->setText(distance);
  const std::optional<std::int32_t> course = LocatorBearing(first, second);
  ShowBearing(course);
  spoken_.Answer(DistanceSentence(kilometres, course));
  lok2->selectAll();
  MeasureReferenceStations(second);
  if (first == second) {
    vysledek->setText(QStringLiteral("0 km :-)"));
    SetHint(QStringLiteral("  Lokátory jsou stejné ..."));
    spoken_.Answer(QStringLiteral("Lokátory jsou stejné"));
    lok2->selectAll();
  }
}

// Shown beside a distance only: every other answer clears it.
void TZemlany::ShowBearing(std::optional<std::int32_t> degrees) {
  azimut->setText(degrees ? QString::number(*degrees) + QStringLiteral("°") : QString());
}

void TZemlany::AnswerIncompleteLocator() {
  vysledek->setText(QStringLiteral("6 znaků"));
  ShowBearing(std::nullopt);
  SetHint(texts::kSixCharacters);
  spoken_.Answer(QString());
}

void TZemlany::Spell(const std::string& locator, const WordLabels& labels) const {
  const auto alphabet = CzechSpelling ? SpellingAlphabet::Czech : SpellingAlphabet::International;
  const auto word = [&](std::size_t at) { return FromCp1250(SpellLetter(locator[at], alphabet)); };
  labels.first->setText(word(0));
  labels.second->setText(word(1));
  labels.digits->setText(FromCp1250(locator.substr(2, 2)));
  labels.fifth->setText(word(4));
  labels.sixth->setText(word(5));
}

void TZemlany::AnswerInvalidLocator(const std::string& locator, const WordLabels& labels, TEdit* edit, int cycles,
                                    const QColor& normalTextColour) {
  vysledek->setText(FromCp1250(locator));
  ShowBearing(std::nullopt);
  SetHint(texts::kWrongCharacter);
  spoken_.Answer(QStringLiteral("Chyba v lokátoru"));
  const QString error = QStringLiteral(" Chyba ");
  for (TLabel* label : {labels.first, labels.second, labels.digits, labels.fifth, labels.sixth}) {
    label->setText(error);
  }
  platform_.Beep();
  Flash(edit, cycles, normalTextColour);
}

void TZemlany::MeasureReferenceStations(const std::string& other) {
  const auto measure = [&](TLabel* result, const TEdit* reference) {
    const std::int32_t km = LocatorDistance(other, ToCp1250(reference->text()));
    result->setText(QString::number(km) + QStringLiteral(" km"));
  };
  const ShownStations shown = StationsFor(ResultCount);
  if (shown.station3) measure(vysl3, lokat3);
  if (shown.station4) measure(vysl4, lokat4);
  if (shown.station5) measure(vysl5, lokat5);
}

void TZemlany::Flash(TEdit* edit, int cycles, const QColor& normalTextColour) {
  const auto show = [&](const QColor& background, const QColor& text, const QColor& editText) {
    SetBackground(vysledek, background);
    SetTextColour(vysledek, text);
    platform_.Redraw(vysledek);
    SetTextColour(edit, editText);
    platform_.Redraw(edit);
    platform_.Pause(kFlashPhaseMs);
  };
  for (int cycle = 0; cycle < cycles; ++cycle) {
    show(colours::kRed, colours::kWhite, colours::kRed);
    show(colours::kCaption, colours::kRed, colours::kWindow);
  }
  SetTextColour(vysledek, colours::kWhite);
  platform_.Redraw(vysledek);
  SetTextColour(edit, normalTextColour);
  platform_.Redraw(edit);
}

void TZemlany::WritePrompt() {
  QScopedValueRollback<bool> guard(writingPrompt_, true);
  lok2->SetText(Prompt());
}

// The handlers for the operator's own actions speak the last answer once
// they end; the reference stations' evaluations say nothing.
void TZemlany::lok1Change() {
  const SpokenResults::Action speaking(spoken_);
  if (LengthOf(lok1) == 6) {
    EvaluatePair(lok1->text(), lok2->text());
    if (LengthOf(lok2) == 6) {
      EvaluatePair(lok1->text(), lok2->text());
    } else {
      vysledek->setText(QStringLiteral("z ") + lok1->text());
      WritePrompt();
    }
    lok2->setFocus();
    lok2->selectAll();
  } else {
    SetHint(QString());
  }
  if (LengthOf(lok1) > 6) {
    platform_.Beep();
    SetHint(texts::kTooLong);
  }
}

void TZemlany::lok2Change() {
  const SpokenResults::Action speaking(spoken_);
  if (LengthOf(lok2) == 6) {
    EvaluatePair(lok1->text(), lok2->text());
    lok2->setFocus();
    lok2->selectAll();
  } else {
    SetHint(QString());
  }
  if (LengthOf(lok2) > 6 && !writingPrompt_) {
    platform_.Beep();
    lok2->SetText(QString());
    SetHint(texts::kTooLong);
  }
}

void TZemlany::casClick() {
  const SpokenResults::Action speaking(spoken_);
  EvaluatePair(lok1->text(), lok2->text());
}

}  // namespace zemlan
