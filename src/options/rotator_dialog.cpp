/*
 * Lets the user pick a rotator model, its port, speed and beam width, and try the connection. The
 * constructor creates and connects the controls, then fills them from the given address.
 * ShownRotator turns the controls back into an address or a reason for refusal; both O K and the
 * trial go through it, so they refuse the same input. Nothing is stored here: ShownRotator and
 * BeamWidth hand the result to whoever opened the dialog.
 */
#include "rotator_dialog.h"

#include "rotator_models.h"
#include "stored_rotator.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zemlan {
namespace {

constexpr int kSpeeds[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
// A model's item holds its number, and whether it talks on a serial port.
constexpr int kSerialRole = Qt::UserRole + 1;
const QString kDefaultAddress = QStringLiteral("localhost:4533");

template <typename Control>
Control* Named(Control* control, const char* name) {
  control->setObjectName(QString::fromLatin1(name));
  control->setAccessibleDescription(QString::fromLatin1(name));
  return control;
}

}  // namespace

// CreateControls comes first because the later steps write into its controls. Without a speed in
// the address, the speed box stays at its first item.
RotatorDialog::RotatorDialog(QWidget* parent, const std::optional<rotator::RotatorAddress>& address, int beamWidth)
    : QDialog(parent) {
  setObjectName(QStringLiteral("Rotator"));
  setAccessibleDescription(QStringLiteral("Rotator"));
  setWindowTitle(QStringLiteral("Rotátor"));
  CreateControls();
  const rotator::RotatorAddress shown =
      address.value_or(rotator::RotatorAddress{rotator::kNetworkModel, kDefaultAddress.toStdString(), {}});
  FillModels(shown.model);
  port->setText(QString::fromStdString(shown.device));
  if (shown.speed) ShowSpeed(*shown.speed);
  sirka->setValue(beamWidth);
  // FillModels may already have caused this call through the list's signal, but not when the
  // stored model is missing from the list. Calling it here sets the speed box and the port's hint
  // in that case too.
  ModelChosen();
}

RotatorDialog::~RotatorDialog() = default;

void RotatorDialog::CreateControls() {
  filtr = Named(new QLineEdit(this), "filtr");
  filtr->setPlaceholderText(QStringLiteral("Hledat výrobce nebo model"));
  modely = Named(new QListWidget(this), "modely");
  port = Named(new QLineEdit(this), "port");
  rychlost = Named(new QComboBox(this), "rychlost");
  // Must stay the first item: ShownRotator reads index 0 as no speed given, and a higher index as
  // the number in the item's text.
  rychlost->addItem(QStringLiteral("výchozí"));
  for (const int speed : kSpeeds) rychlost->addItem(QString::number(speed));
  sirka = Named(new QSpinBox(this), "sirka");
  // The spin box also limits what the constructor sets: a width outside the range becomes the
  // nearer bound.
  sirka->setRange(rotator::kNarrowestBeam, rotator::kWidestBeam);
  sirka->setSuffix(QStringLiteral("°"));
  vyzkouset = Named(new QPushButton(QStringLiteral("Vyzkoušet"), this), "vyzkouset");
  zkouska = Named(new QLabel(this), "zkouska");
  zkouska->setWordWrap(true);
  tlacitka = Named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this), "tlacitka");

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Port (zařízení nebo host:port):"), port);
  form->addRow(QStringLiteral("Rychlost:"), rychlost);
  form->addRow(QStringLiteral("Šířka svazku:"), sirka);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(filtr);
  layout->addWidget(modely, 1);
  layout->addLayout(form);
  layout->addWidget(vyzkouset);
  layout->addWidget(zkouska);
  layout->addWidget(tlacitka);
  resize(460, 520);

  // Connected before FillModels runs, so that choosing the stored model there already reaches
  // ModelChosen; the controls it changes exist by now.
  connect(filtr, &QLineEdit::textChanged, this, &RotatorDialog::Filter);
  connect(modely, &QListWidget::currentRowChanged, this, &RotatorDialog::ModelChosen);
  connect(vyzkouset, &QPushButton::clicked, this, &RotatorDialog::Try);
  connect(tlacitka, &QDialogButtonBox::accepted, this, &RotatorDialog::accept);
  connect(tlacitka, &QDialogButtonBox::rejected, this, &RotatorDialog::reject);
}

// The list owns the items, which join it on construction. Their text is what the filter searches,
// so a maker, a name or a model number finds a model.
void RotatorDialog::FillModels(int chosenModel) {
  for (const rotator::RotatorModel& model : rotator::RotatorModels()) {
    auto* item = new QListWidgetItem(QStringLiteral("%1 %2 (%3)")
                                         .arg(QString::fromStdString(model.maker), QString::fromStdString(model.name))
                                         .arg(model.model),
                                     modely);
    // Both values must be set before setCurrentItem, whose signal makes ModelChosen read the
    // model's number from the item.
    item->setData(Qt::UserRole, model.model);
    item->setData(kSerialRole, model.serial);
    if (model.model == chosenModel) modely->setCurrentItem(item);
  }
}

// A stored speed the list lacks is added to it, so that it is kept.
void RotatorDialog::ShowSpeed(int speed) {
  // A stored 7200, say, is not among kSpeeds and goes to the end, after 115200.
  const QString text = QString::number(speed);
  if (rychlost->findText(text) < 0) rychlost->addItem(text);
  rychlost->setCurrentText(text);
}

// A model that the filter hides is no longer chosen; it is again once shown.
void RotatorDialog::Filter(const QString& text) {
  for (int row = 0; row < modely->count(); ++row) {
    QListWidgetItem* item = modely->item(row);
    // Each text contains the empty one, so clearing the filter shows the whole list again.
    item->setHidden(!item->text().contains(text.trimmed(), Qt::CaseInsensitive));
  }
  QListWidgetItem* current = modely->currentItem();
  if (current && current->isHidden()) {
    // Remembered before the choice is cleared. If A is chosen and the filter hides it, nothing is
    // current and ShownRotator refuses; once the filter lets A through, the branch below chooses
    // it again. If the user has picked B meanwhile, B is current and A does not come back.
    chosenModel_ = current->data(Qt::UserRole).toInt();
    modely->setCurrentItem(nullptr);
  } else if (!current && chosenModel_) {
    for (int row = 0; row < modely->count(); ++row) {
      QListWidgetItem* item = modely->item(row);
      if (!item->isHidden() && item->data(Qt::UserRole).toInt() == *chosenModel_) modely->setCurrentItem(item);
    }
  }
}

// A rotctld is reached at host:port, at no speed.
void RotatorDialog::ModelChosen() {
  // With no model chosen, the dialog behaves as for a model that is not on the network: speed
  // enabled, a serial device as the hint. Only the hint changes, never the text typed into the
  // port.
  const QListWidgetItem* item = modely->currentItem();
  const bool network = item && item->data(Qt::UserRole).toInt() == rotator::kNetworkModel;
  rychlost->setEnabled(!network);
  port->setPlaceholderText(network ? kDefaultAddress : QStringLiteral("/dev/ttyUSB0"));
}

// Fills *problem only when it returns nothing, so the pointer must not be null. The checks run
// from the choice of model to the port's text, and the first that fails gives the reason.
std::optional<rotator::RotatorAddress> RotatorDialog::ShownRotator(QString* problem) const {
  const QListWidgetItem* item = modely->currentItem();
  if (!item || item->isHidden()) {
    *problem = QStringLiteral("Vyber rotátor ze seznamu.");
    return std::nullopt;
  }
  const int model = item->data(Qt::UserRole).toInt();
  const QString typed = port->text().trimmed();
  if (model == rotator::kNetworkModel) {
    // The typed text alone decides here, and the speed box is ignored. Text that parses, but not
    // as a network address, is refused as well.
    std::optional<rotator::RotatorAddress> address = rotator::ParseRotatorAddress(typed.toStdString());
    if (address && address->Network()) return address;
    *problem = rotator::BadAddressMessage(typed);
    return std::nullopt;
  }
  // Only the first character is tested: "COM3" is refused, "/dev/ttyUSB0" passes. An empty port
  // and models without a serial port skip this test and go on to the one below.
  if (!typed.isEmpty() && item->data(kSerialRole).toBool() && !typed.startsWith(u'/')) {
    *problem = QStringLiteral(
                   "„%1“ není sériový port: %2 se připojuje přes sériový port, zadej jeho zařízení, "
                   "například /dev/ttyUSB0.")
                   .arg(typed, item->text());
    return std::nullopt;
  }
  const rotator::RotatorAddress address{
      model, typed.toStdString(),
      rychlost->currentIndex() > 0 ? std::optional<int>(rychlost->currentText().toInt()) : std::nullopt};
  // What is stored must read back as what is shown.
  if (rotator::ParseRotatorAddress(rotator::FormatRotatorAddress(address)) == address) return address;
  *problem = rotator::BadAddressMessage(typed);
  return std::nullopt;
}

int RotatorDialog::BeamWidth() const { return sirka->value(); }

// Closes the dialog only when it names a rotator; otherwise the reason appears in the label that
// also shows the trial's result.
void RotatorDialog::accept() {
  QString problem;
  if (!ShownRotator(&problem)) {
    zkouska->setText(problem);
    return;
  }
  QDialog::accept();
}

void RotatorDialog::Try() {
  QString problem;
  const std::optional<rotator::RotatorAddress> address = ShownRotator(&problem);
  if (!address) {
    zkouska->setText(problem);
    return;
  }
  // Shown before the request, so that the answer or the failure replaces it.
  zkouska->setText(QStringLiteral("Ptám se rotátoru…"));
  // The link is a member because its answer comes by signal and may arrive after this method has
  // returned. The assignment destroys the link of an earlier trial together with its connections,
  // so a late answer to that one cannot overwrite this one's.
  trial_ = std::make_unique<rotator::RotatorLink>(*address);
  connect(trial_.get(), &rotator::RotatorLink::Position, this, [this](double azimuth) {
    zkouska->setText(QStringLiteral("Rotátor odpovídá: anténa míří na %1.").arg(rotator::CompassText(azimuth)));
  });
  connect(trial_.get(), &rotator::RotatorLink::Failed, this,
          [this](const rotator::RotatorFailure&, const QString& message) { zkouska->setText(message); });
  // Comes after both connections, so that no result can be missed.
  trial_->ReadPosition();
}

}  // namespace zemlan
