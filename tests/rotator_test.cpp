// The rotator's pure parts: the SPEC the operator writes, the azimuth sent for
// a course within a rotator's range, and the Czech messages.
#include "azimuth_range.h"
#include "rotator_failure.h"
#include "rotator_spec.h"

#include <gtest/gtest.h>

#include <ostream>

namespace zemlan::rotator {
namespace {

struct SpecCase {
  const char* text;
  std::optional<RotatorSpec> spec;
  const char* formatted;  // as the settings store it
};

void PrintTo(const SpecCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class SpecTable : public testing::TestWithParam<SpecCase> {};

TEST_P(SpecTable, ParsesAndFormats) {
  const SpecCase& c = GetParam();
  const std::optional<RotatorSpec> spec = ParseRotatorSpec(c.text);
  ASSERT_EQ(spec.has_value(), c.spec.has_value());
  if (!spec) return;
  EXPECT_EQ(spec->model, c.spec->model);
  EXPECT_EQ(spec->device, c.spec->device);
  EXPECT_EQ(spec->speed, c.spec->speed);
  EXPECT_EQ(FormatRotatorSpec(*spec), c.formatted);
  EXPECT_EQ(ParseRotatorSpec(FormatRotatorSpec(*spec)), spec);
}

INSTANTIATE_TEST_SUITE_P(
    Specs, SpecTable,
    testing::Values(SpecCase{"localhost:4533", RotatorSpec{2, "localhost:4533", {}}, "localhost:4533"},
                    SpecCase{"127.0.0.1:1", RotatorSpec{2, "127.0.0.1:1", {}}, "127.0.0.1:1"},
                    SpecCase{"2@rotator.local:65535", RotatorSpec{2, "rotator.local:65535", {}}, "rotator.local:65535"},
                    SpecCase{"603@/dev/ttyUSB0:9600", RotatorSpec{603, "/dev/ttyUSB0", 9600}, "603@/dev/ttyUSB0:9600"},
                    SpecCase{"1@/dev/null", RotatorSpec{1, "/dev/null", {}}, "1@/dev/null"},
                    SpecCase{"601@COM3:4800", RotatorSpec{601, "COM3", 4800}, "601@COM3:4800"},
                    // What names no rotator.
                    SpecCase{"", {}, ""}, SpecCase{"localhost", {}, ""}, SpecCase{"localhost:", {}, ""},
                    SpecCase{":4533", {}, ""}, SpecCase{"localhost:0", {}, ""}, SpecCase{"localhost:65536", {}, ""},
                    SpecCase{"localhost:45x", {}, ""}, SpecCase{"localhost:+4533", {}, ""},
                    SpecCase{"localhost:-1", {}, ""}, SpecCase{"local host:4533", {}, ""}, SpecCase{"603@", {}, ""},
                    SpecCase{"@/dev/ttyUSB0", {}, ""}, SpecCase{"0@/dev/ttyUSB0", {}, ""},
                    SpecCase{"x@/dev/ttyUSB0", {}, ""}, SpecCase{"603@/dev/ttyUSB0:", {}, ""},
                    SpecCase{"603@/dev/ttyUSB0:fast", {}, ""}, SpecCase{"603@:9600", {}, ""},
                    SpecCase{"2@localhost", {}, ""}, SpecCase{"2@a@b:1", {}, ""},
                    SpecCase{"99999999999@/dev/ttyS0", {}, ""}));

struct RangeCase {
  double course;
  AzimuthRange range;
  std::optional<double> current;
  std::optional<double> sent;
};

void PrintTo(const RangeCase& c, std::ostream* out) {
  *out << c.course << " to " << c.range.lowest << ".." << c.range.highest;
}

class RangeTable : public testing::TestWithParam<RangeCase> {};

TEST_P(RangeTable, SendsTheCourseAsTheRotatorTakesIt) {
  const RangeCase& c = GetParam();
  EXPECT_EQ(AzimuthFor(c.course, c.range, c.current), c.sent);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RangeTable,
                         testing::Values(RangeCase{118, {0, 360}, {}, 118}, RangeCase{200, {-180, 180}, {}, -160},
                                         RangeCase{200, {-180, 180}, 10, -160}, RangeCase{180, {-180, 180}, {}, 180},
                                         RangeCase{20, {0, 450}, {}, 20}, RangeCase{20, {0, 450}, 400, 380},
                                         RangeCase{20, {0, 450}, 200, 20}, RangeCase{0, {0, 360}, 350, 360},
                                         RangeCase{0, {0, 360}, 5, 0}, RangeCase{200, {-180, 450}, 0, -160},
                                         RangeCase{200, {-180, 450}, 100, 200},
                                         RangeCase{180, {-180, 179.5}, 170, -180},
                                         // A course the rotator cannot point to.
                                         RangeCase{355, {0, 350}, {}, std::nullopt},
                                         RangeCase{100, {10, 90}, {}, std::nullopt}));

TEST(Courses, AreComparedAsACompassReadsThem) {
  EXPECT_DOUBLE_EQ(CompassCourse(-160), 200);
  EXPECT_DOUBLE_EQ(CompassCourse(450), 90);
  EXPECT_DOUBLE_EQ(CompassCourse(360), 0);
  EXPECT_DOUBLE_EQ(AngleBetween(359, 1), 2);
  EXPECT_DOUBLE_EQ(AngleBetween(-160, 200), 0);
  EXPECT_DOUBLE_EQ(AngleBetween(10, 190), 180);
  EXPECT_DOUBLE_EQ(AngleBetween(90, 390), 60);
  EXPECT_EQ(CompassText(-160), QStringLiteral("200°"));
  EXPECT_EQ(CompassText(359.7), QStringLiteral("0°"));
  EXPECT_EQ(CompassText(-0.3), QStringLiteral("0°"));
  EXPECT_EQ(CompassText(87.4), QStringLiteral("87°"));
}

TEST(Messages, SayWhatToCheckInCzech) {
  const RotatorSpec network{2, "localhost:4533", {}};
  const RotatorSpec serial{603, "/dev/ttyUSB0", 9600};
  const auto message = [](FailureKind kind, const RotatorSpec& spec) { return FailureMessage({kind, 0, {}, 0}, spec); };
  EXPECT_EQ(
      message(FailureKind::kNoSuchDevice, serial),
      QStringLiteral("Rotátor: zařízení /dev/ttyUSB0 neexistuje, zkontroluj kabel rotátoru a port v okně Rotátor."));
  EXPECT_TRUE(message(FailureKind::kNoPermission, serial).contains(QStringLiteral("skupiny dialout")));
  EXPECT_EQ(message(FailureKind::kNotRunning, network),
            QStringLiteral("Rotátor: na localhost:4533 neběží rotctld, spusť ho a zkontroluj adresu a port."));
  EXPECT_TRUE(message(FailureKind::kNoAnswer, network).contains(QStringLiteral("neodpověděl do 3 s")));
  EXPECT_TRUE(message(FailureKind::kNoAnswer, serial).contains(QStringLiteral("rychlost portu")));
  EXPECT_TRUE(message(FailureKind::kConnectionLost, network).contains(QStringLiteral("rotctld běží")));
  EXPECT_TRUE(message(FailureKind::kUnknownModel, serial).contains(QStringLiteral("modelu 603")));
  EXPECT_EQ(FailureMessage({FailureKind::kOutOfRange, 355, {0, 350}, 0}, serial),
            QStringLiteral("Rotátor odmítl azimut 355°: otáčí se jen od 0° do 350°, zkontroluj jeho meze."));
  EXPECT_TRUE(FailureMessage({FailureKind::kRefused, 0, {}, 11}, network).contains(QStringLiteral("chybu Hamlibu 11")));
  EXPECT_TRUE(BadSpecMessage(QStringLiteral("x")).startsWith(QStringLiteral("„x“ neurčuje rotátor")));
}

}  // namespace
}  // namespace zemlan::rotator
