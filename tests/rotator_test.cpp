// The rotator's pure parts: the address the operator writes, the azimuth sent for
// a course within a rotator's range, and the Czech messages.
#include "azimuth_range.h"
#include "rotator_address.h"
#include "rotator_failure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace zemlan::rotator {
namespace {

// Checks what can be tested without a rotator or a connection: parsing and formatting addresses,
// choosing the azimuth to send, judging ranges, and wording the messages. Two tables drive the
// parameterized tests. An address row is parsed, compared field by field, formatted and parsed
// again; a range row is a single call whose result must match. The remaining tests call the
// functions directly with literal values. The tests share no state, so their order does not
// matter.
struct AddressCase {
  const char* text;
  // Empty when the text must be refused; the row's formatted text is then never compared.
  std::optional<RotatorAddress> address;
  const char* formatted;  // as the settings store it
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AddressCase. Without it a failing row would be shown as raw bytes.
void PrintTo(const AddressCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class AddressTable : public testing::TestWithParam<AddressCase> {};

TEST_P(AddressTable, ParsesAndFormats) {
  const AddressCase& c = GetParam();
  const std::optional<RotatorAddress> address = ParseRotatorAddress(c.text);
  // This has to be an ASSERT: once it passes, the early return covers both sides being empty, and
  // both can be dereferenced below.
  ASSERT_EQ(address.has_value(), c.address.has_value());
  if (!address) return;
  EXPECT_EQ(address->model, c.address->model);
  EXPECT_EQ(address->device, c.address->device);
  EXPECT_EQ(address->speed, c.address->speed);
  EXPECT_EQ(FormatRotatorAddress(*address), c.formatted);
  // What is stored must read back as the same address. A device "/dev/odd:7" without a speed is
  // therefore written "603@/dev/odd:7:"; without the last colon the 7 would be read as its speed.
  EXPECT_EQ(ParseRotatorAddress(FormatRotatorAddress(*address)), address);
}

// Text without "@" gets model 2 and must be a host and a port from 1 to 65535; the port stays in
// the device and the speed stays empty. An explicit "2@" follows the same rule, so "2@localhost"
// is refused, and is dropped when formatted. For the other models here, digits after the last
// colon are the speed: 0 and 99999999 are refused, while "fast" stays part of the device name.
INSTANTIATE_TEST_SUITE_P(
    Addresses, AddressTable,
    testing::Values(
        AddressCase{"localhost:4533", RotatorAddress{2, "localhost:4533", {}}, "localhost:4533"},
        AddressCase{"127.0.0.1:1", RotatorAddress{2, "127.0.0.1:1", {}}, "127.0.0.1:1"},
        AddressCase{"2@rotator.local:65535", RotatorAddress{2, "rotator.local:65535", {}}, "rotator.local:65535"},
        AddressCase{"603@/dev/ttyUSB0:9600", RotatorAddress{603, "/dev/ttyUSB0", 9600}, "603@/dev/ttyUSB0:9600"},
        AddressCase{"1@/dev/null", RotatorAddress{1, "/dev/null", {}}, "1@/dev/null"},
        AddressCase{"601@COM3:4800", RotatorAddress{601, "COM3", 4800}, "601@COM3:4800"},
        // Device names with colons: the speed is only digits after the last one.
        AddressCase{"603@/dev/serial/by-path/pci-0000:00:14.0-usb-0:1:1.0-port0",
                    RotatorAddress{603, "/dev/serial/by-path/pci-0000:00:14.0-usb-0:1:1.0-port0", {}},
                    "603@/dev/serial/by-path/pci-0000:00:14.0-usb-0:1:1.0-port0"},
        AddressCase{"603@/dev/serial/by-path/pci-0000:00:14.0-usb-0:1:1.0-port0:9600",
                    RotatorAddress{603, "/dev/serial/by-path/pci-0000:00:14.0-usb-0:1:1.0-port0", 9600},
                    "603@/dev/serial/by-path/pci-0000:00:14.0-usb-0:1:1.0-port0:9600"},
        AddressCase{"603@/dev/ttyUSB0:fast", RotatorAddress{603, "/dev/ttyUSB0:fast", {}}, "603@/dev/ttyUSB0:fast"},
        AddressCase{"603@/dev/ttyUSB0:", RotatorAddress{603, "/dev/ttyUSB0", {}}, "603@/dev/ttyUSB0"},
        // A name that ends in a colon and digits keeps them with one more colon.
        AddressCase{"603@/dev/odd:7:", RotatorAddress{603, "/dev/odd:7", {}}, "603@/dev/odd:7:"},
        AddressCase{"603@/dev/odd:7:9600", RotatorAddress{603, "/dev/odd:7", 9600}, "603@/dev/odd:7:9600"},
        // What names no rotator.
        AddressCase{"", {}, ""}, AddressCase{"localhost", {}, ""}, AddressCase{"localhost:", {}, ""},
        AddressCase{":4533", {}, ""}, AddressCase{"localhost:0", {}, ""}, AddressCase{"localhost:65536", {}, ""},
        AddressCase{"localhost:45x", {}, ""}, AddressCase{"localhost:+4533", {}, ""},
        AddressCase{"localhost:-1", {}, ""}, AddressCase{"localhost:4533:1", {}, ""},
        AddressCase{"127.0.0.1:4533:1", {}, ""}, AddressCase{"2@localhost:4533:1", {}, ""},
        AddressCase{"local host:4533", {}, ""}, AddressCase{"603@", {}, ""}, AddressCase{"@/dev/ttyUSB0", {}, ""},
        AddressCase{"0@/dev/ttyUSB0", {}, ""}, AddressCase{"x@/dev/ttyUSB0", {}, ""},
        AddressCase{"603@/dev/ttyUSB0:0", {}, ""}, AddressCase{"603@/dev/ttyUSB0:99999999", {}, ""},
        AddressCase{"603@:9600", {}, ""}, AddressCase{"603@:", {}, ""}, AddressCase{"2@localhost", {}, ""},
        AddressCase{"2@a@b:1", {}, ""}, AddressCase{"99999999999@/dev/ttyS0", {}, ""}));

struct RangeCase {
  double course;
  AzimuthRange range;
  // The position from which the nearest of several possible azimuths is chosen; empty when none is
  // given.
  std::optional<double> current;
  std::optional<double> sent;
};

void PrintTo(const RangeCase& c, std::ostream* out) {
  *out << c.course << " to " << c.range.lowest << ".." << c.range.highest;
}

class RangeTable : public testing::TestWithParam<RangeCase> {};

TEST_P(RangeTable, SendsTheCourseAsTheRotatorTakesIt) {
  const RangeCase& c = GetParam();
  // The comparison is exact, which works because the expected azimuths are whole degrees that a
  // double holds without rounding.
  EXPECT_EQ(AzimuthFor(c.course, c.range, c.current), c.sent);
}

// A course may be sent shifted by whole turns. In -180..180, 200 becomes 200 - 360 = -160. In
// 0..450, course 20 can be 20 or 380: from 400 the nearer is 380, from 200 both are 180 away and
// 20 is taken. Course 355 in 0..350 has no answer, since 355 - 360 = -5 is also outside.
INSTANTIATE_TEST_SUITE_P(
    Ranges, RangeTable,
    testing::Values(RangeCase{118, {0, 360}, {}, 118}, RangeCase{200, {-180, 180}, {}, -160},
                    RangeCase{200, {-180, 180}, 10, -160}, RangeCase{180, {-180, 180}, {}, 180},
                    RangeCase{20, {0, 450}, {}, 20}, RangeCase{20, {0, 450}, 400, 380},
                    RangeCase{20, {0, 450}, 200, 20}, RangeCase{0, {0, 360}, 350, 360}, RangeCase{0, {0, 360}, 5, 0},
                    RangeCase{200, {-180, 450}, 0, -160}, RangeCase{200, {-180, 450}, 100, 200},
                    RangeCase{180, {-180, 179.5}, 170, -180},
                    // A course the rotator cannot point to.
                    RangeCase{355, {0, 350}, {}, std::nullopt}, RangeCase{100, {10, 90}, {}, std::nullopt},
                    // Limits no rotator has: none, and at once.
                    RangeCase{100, {-180, 1e17}, {}, std::nullopt}, RangeCase{100, {-1e20, 450}, 20, std::nullopt},
                    RangeCase{100, {NAN, 450}, {}, std::nullopt}));

// A sane range is finite, in ascending order and at most two turns wide: -180..450 spans 630 and
// passes, -400..400 spans 800 and fails.
TEST(Ranges, AreSaneWithinTwoTurnsAndPositionsWithinThem) {
  EXPECT_TRUE(SaneRange({-180, 450}));
  EXPECT_TRUE(SaneRange({0, 360}));
  EXPECT_FALSE(SaneRange({-180, 1e17}));
  // Near 1e20 neighbouring doubles are 16384 apart, so adding 360 changes nothing, and a search
  // stepping by turns from such a limit would never advance.
  EXPECT_FALSE(SaneRange({-1e20, 450}));
  // Comparisons with NaN are false, so a check that merely looks for limits in the wrong order
  // would let this through.
  EXPECT_FALSE(SaneRange({NAN, 450}));
  EXPECT_FALSE(SaneRange({0, INFINITY}));
  EXPECT_FALSE(SaneRange({360, 0}));
  EXPECT_FALSE(SaneRange({-400, 400}));
  // A position slightly past a limit still counts as within it: 1.5° over is accepted, 8° over is
  // not.
  EXPECT_TRUE(WithinRange(-1.5, {0, 360}));
  EXPECT_TRUE(WithinRange(450, {-180, 450}));
  EXPECT_FALSE(WithinRange(-8, {0, 360}));
  EXPECT_FALSE(WithinRange(NAN, {0, 360}));
  EXPECT_FALSE(WithinRange(INFINITY, {0, 360}));
  EXPECT_FALSE(WithinRange(1e100, {0, 360}));
}

TEST(Courses, AreComparedAsACompassReadsThem) {
  EXPECT_DOUBLE_EQ(CompassCourse(-160), 200);
  EXPECT_DOUBLE_EQ(CompassCourse(450), 90);
  // The folded course lies from 0 up to but not including 360, so a full turn reads as 0.
  EXPECT_DOUBLE_EQ(CompassCourse(360), 0);
  EXPECT_DOUBLE_EQ(AngleBetween(359, 1), 2);
  EXPECT_DOUBLE_EQ(AngleBetween(-160, 200), 0);
  EXPECT_DOUBLE_EQ(AngleBetween(10, 190), 180);
  // The angle is the shorter way round, at most 180: 390 reads as 30, and 90 - 30 = 60.
  EXPECT_DOUBLE_EQ(AngleBetween(90, 390), 60);
  EXPECT_EQ(CompassText(-160), QStringLiteral("200°"));
  // Rounding gives 360, which must be folded again after rounding to read 0°. The next case, -0.3,
  // is the same direction and must not show a minus sign.
  EXPECT_EQ(CompassText(359.7), QStringLiteral("0°"));
  EXPECT_EQ(CompassText(-0.3), QStringLiteral("0°"));
  EXPECT_EQ(CompassText(87.4), QStringLiteral("87°"));
}

TEST(Messages, SayWhatToCheckInCzech) {
  const RotatorAddress network{2, "localhost:4533", {}};
  const RotatorAddress serial{603, "/dev/ttyUSB0", 9600};
  // The values after the kind are the course, the range and the reported position; the messages
  // checked through this helper are given placeholders for them.
  const auto message = [](FailureKind kind, const RotatorAddress& address) {
    return FailureMessage({kind, 0, {}, 0}, address);
  };
  EXPECT_EQ(message(FailureKind::kNoSuchDevice, serial),
            QStringLiteral("Rotátor: zařízení /dev/ttyUSB0 neexistuje, zkontroluj kabel a port v okně Rotátor."));
  EXPECT_TRUE(message(FailureKind::kNoPermission, serial).contains(QStringLiteral("skupiny dialout")));
  EXPECT_EQ(message(FailureKind::kNotRunning, network),
            QStringLiteral("Rotátor: na localhost:4533 neběží rotctld, spusť ho a zkontroluj adresu a port."));
  EXPECT_TRUE(message(FailureKind::kNoAnswer, network).contains(QStringLiteral("neodpověděl do 3 s")));
  // The same failure gives different advice by address: the network message above names the 3 s
  // wait, the serial one points to the port's speed.
  EXPECT_TRUE(message(FailureKind::kNoAnswer, serial).contains(QStringLiteral("rychlost portu")));
  EXPECT_TRUE(message(FailureKind::kConnectionLost, network).contains(QStringLiteral("rotctld běží")));
  EXPECT_TRUE(message(FailureKind::kUnknownModel, serial).contains(QStringLiteral("modelu 603")));
  EXPECT_EQ(FailureMessage({FailureKind::kOutOfRange, 355, {0, 350}, 0}, serial),
            QStringLiteral("Rotátor odmítl azimut 355°: otáčí se jen od 0° do 350°, zkontroluj jeho meze."));
  // Hamlib's numbers never reach the operator.
  for (int kind = 0; kind <= static_cast<int>(FailureKind::kRefused); ++kind) {
    // The loop relies on the kinds being numbered from 0 without gaps and kRefused being the last;
    // a kind added after it would not be reached.
    EXPECT_FALSE(message(static_cast<FailureKind>(kind), serial).contains(QStringLiteral("Hamlibu")));
  }
  EXPECT_EQ(message(FailureKind::kNotSerialPort, serial),
            QStringLiteral("Rotátor: /dev/ttyUSB0 není sériový port, zadej v okně Rotátor port (např. /dev/ttyUSB0)."));
  EXPECT_TRUE(message(FailureKind::kBadSpeed, serial).contains(QStringLiteral("nebere rychlost 9600")));
  // Absurd limits are shown in short exponent form, not as a long row of digits.
  EXPECT_TRUE(FailureMessage({FailureKind::kBadRange, 0, {-1e20, 450}, 0}, network)
                  .contains(QStringLiteral("chybné meze -1e+20 až 450,")));
  EXPECT_TRUE(FailureMessage({FailureKind::kBadPosition, 0, {0, 360}, NAN}, network)
                  .contains(QStringLiteral("ohlásil polohu nan mimo své meze od 0° do 360°")));
  // Unlike kOutOfRange, this kind is for a course inside the limits, so the message must not blame
  // the range: 100 lies within -180..450.
  EXPECT_TRUE(FailureMessage({FailureKind::kRefusedCourse, 100, {-180, 450}, 0}, network)
                  .contains(QStringLiteral("odmítl natočení na 100°, ač leží v mezích od -180° do 450°")));
  // Takes the operator's raw text, because a text that fails to parse yields no RotatorAddress to
  // describe.
  EXPECT_TRUE(BadAddressMessage(QStringLiteral("x")).startsWith(QStringLiteral("„x“ neurčuje rotátor")));
}

}  // namespace
}  // namespace zemlan::rotator
