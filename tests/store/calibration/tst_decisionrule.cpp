/*
 * Checks the arithmetic behind a calibration without any database. DecisionRule::judge() gives one
 * value a verdict against its point's tolerance and uncertainty, CalibrationResult::of() turns the
 * verdicts on a list of readings into one result, and PointReading::problem() says why a reading
 * cannot be accepted. CalibrationNumber is tested last, for reading and showing numbers as the
 * default locale writes them; that test sets the locale, which the whole process shares, and
 * returns it to C after its last check.
 */
#include <QtTest>
#include <cmath>
#include <limits>

#include "store/calibration/CalibrationNumber.h"
#include "store/calibration/CalibrationResult.h"
#include "store/calibration/DecisionRule.h"
#include "store/calibration/PointReading.h"

using namespace ostrel;
using store::CalibrationNumber;
using store::CalibrationResult;
using store::DecisionRule;
using store::PointReading;
using store::TestPoint;
using store::Tolerance;
using Rule = DecisionRule::Kind;
using Verdict = DecisionRule::Verdict;
using Result = CalibrationResult::Kind;
using Opt = std::optional<double>;

Q_DECLARE_METATYPE(TestPoint)
Q_DECLARE_METATYPE(Rule)
Q_DECLARE_METATYPE(Verdict)
Q_DECLARE_METATYPE(Opt)
Q_DECLARE_METATYPE(std::vector<PointReading>)
Q_DECLARE_METATYPE(std::optional<Result>)

namespace {

// The base of the other two builders. Without u the point has no uncertainty at all, which the
// tests keep apart from an uncertainty of 0.
TestPoint absolute(double nominal, double tol, Opt u = std::nullopt) {
    TestPoint p;
    p.name = "point";
    p.nominal = nominal;
    p.tolerance = {.kind = Tolerance::Kind::Absolute, .amount = tol};
    p.uncertainty = u;
    return p;
}

TestPoint limits(double nominal, double lower, double upper, Opt u = std::nullopt) {
    TestPoint p = absolute(nominal, 0, u);
    // Replaces the whole tolerance, so the 0 passed to absolute() plays no part.
    p.tolerance = {.kind = Tolerance::Kind::Limits, .lower = lower, .upper = upper};
    return p;
}

// Takes a span for both percentage kinds; the rows for percent of reading pass 0, as they have no
// use for it.
TestPoint percent(Tolerance::Kind kind, double nominal, double pct, double span,
                  Opt u = std::nullopt) {
    TestPoint p = absolute(nominal, 0, u);
    p.tolerance = {.kind = kind, .amount = pct, .span = span};
    return p;
}

// An empty found makes a point without a reading, which is acceptable only with a known reason.
PointReading reading(const TestPoint& p, Opt found, Opt left = std::nullopt,
                     const QString& reason = {}) {
    return {p, found, left, reason};
}

}  // namespace

class DecisionRuleTest : public QObject {
    Q_OBJECT

private slots:
    void boundaries_data();
    void boundaries();
    void uncertaintyRatio();
    void overallResult_data();
    void overallResult();
    void refusedReadings_data();
    void refusedReadings();
    void numbersInTheLocale_data();
    void numbersInTheLocale();
};

void DecisionRuleTest::boundaries_data() {
    QTest::addColumn<Rule>("rule");
    QTest::addColumn<TestPoint>("point");
    QTest::addColumn<double>("value");
    QTest::addColumn<Verdict>("verdict");
    const Rule S = Rule::Simple, G = Rule::GuardBand;
    const Verdict in = Verdict::In, out = Verdict::Out, mid = Verdict::Indeterminate;
    // Simple acceptance takes errors up to 0.1. The guard band rule takes them up to 0.08, calls
    // them indeterminate up to 0.12 and out beyond; each limit belongs to the milder verdict. In
    // binary 1.1 - 1.0 comes out slightly above 0.1, so a bare comparison would call the first row
    // out: judge() has to allow for rounding, yet still refuse 1.1001.
    const TestPoint a = absolute(1.0, 0.1, 0.02);
    QTest::newRow("simple |error| = tol above") << S << a << 1.1 << in;
    QTest::newRow("simple |error| = tol below") << S << a << 0.9 << in;
    QTest::newRow("simple just beyond tol") << S << a << 1.1001 << out;
    // The error of 0.11 is below 0.1 + 0.02, so the guard band rule would leave it open; the
    // simple rule does not look at U.
    QTest::newRow("simple ignores U between tol and tol + U") << S << a << 1.11 << out;
    QTest::newRow("guard |error| = tol - U") << G << a << 1.08 << in;
    QTest::newRow("guard |error| = tol - U below") << G << a << 0.92 << in;
    QTest::newRow("guard just beyond tol - U") << G << a << 1.0801 << mid;
    QTest::newRow("guard |error| = tol") << G << a << 1.1 << mid;
    QTest::newRow("guard |error| = tol + U") << G << a << 1.12 << mid;
    QTest::newRow("guard |error| = tol + U below") << G << a << 0.88 << mid;
    QTest::newRow("guard just beyond tol + U") << G << a << 1.1201 << out;
    QTest::newRow("guard just beyond tol + U below") << G << a << 0.8799 << out;
    // With U = 0 the band has no width, and verdicts go straight from in to out.
    QTest::newRow("guard U = 0 at tol") << G << absolute(1.0, 0.1, 0.0) << 1.1 << in;
    QTest::newRow("guard U = 0 beyond tol") << G << absolute(1.0, 0.1, 0.0) << 1.1001 << out;
    QTest::newRow("guard without U beyond tol") << G << absolute(1.0, 0.1) << 1.1001 << out;
    // Here tol - U is -0.1, so no error is small enough to pass, not even 0.
    QTest::newRow("guard U above tol at nominal") << G << absolute(1.0, 0.1, 0.2) << 1.0 << mid;
    // Doubles near a million lie about 1.2e-10 apart, so the error can be 0.1 only to within that
    // step.
    QTest::newRow("large nominal at tol") << S << absolute(1e6, 0.1) << 1000000.1 << in;

    // The limits are not centred on the nominal, 0.2 below and 0.1 above, so the guard band has to
    // be laid around each limit: -5.25 to -5.15 and -4.95 to -4.85.
    const TestPoint neg = limits(-5.0, -5.2, -4.9, 0.05);
    QTest::newRow("limits at lower") << S << neg << -5.2 << in;
    QTest::newRow("limits below lower") << S << neg << -5.21 << out;
    QTest::newRow("limits at upper") << S << neg << -4.9 << in;
    QTest::newRow("limits above upper") << S << neg << -4.89 << out;
    QTest::newRow("guard limits at lower + U") << G << neg << -5.15 << in;
    QTest::newRow("guard limits below lower + U") << G << neg << -5.16 << mid;
    QTest::newRow("guard limits at lower - U") << G << neg << -5.25 << mid;
    QTest::newRow("guard limits below lower - U") << G << neg << -5.2501 << out;
    QTest::newRow("guard limits at upper - U") << G << neg << -4.95 << in;
    QTest::newRow("guard limits at upper + U") << G << neg << -4.85 << mid;
    QTest::newRow("guard limits above upper + U") << G << neg << -4.8499 << out;

    const auto R = Tolerance::Kind::PercentOfReading;
    // One percent of a reading of 0 is 0, so only an exact zero passes. At 0.001 the tolerance is
    // 0.00001, far less than the error.
    QTest::newRow("% of reading at zero, zero") << S << percent(R, 0, 1, 0) << 0.0 << in;
    QTest::newRow("% of reading at zero, off zero") << S << percent(R, 0, 1, 0) << 0.001 << out;
    // With a tolerance of 0, any uncertainty above 0 puts even a perfect reading in the band.
    QTest::newRow("guard % of reading at zero") << G << percent(R, 0, 1, 0, 0.0001) << 0.0 << mid;
    // The percentage is taken of the value read, not of the nominal. At 101 the tolerance is 1.01
    // and covers the error of 1; at 99 it is 0.99 and does not, so the two rows differ although
    // both are 1 away.
    QTest::newRow("% of reading above nominal") << S << percent(R, 100, 1, 0) << 101.0 << in;
    QTest::newRow("% of reading below nominal") << S << percent(R, 100, 1, 0) << 99.0 << out;
    const auto P = Tolerance::Kind::PercentOfSpan;
    // 0.5 % of a span of 200 is 1, wherever in the span the nominal lies.
    QTest::newRow("% of span at tol") << S << percent(P, 50, 0.5, 200) << 51.0 << in;
    QTest::newRow("% of span beyond tol") << S << percent(P, 50, 0.5, 200) << 51.01 << out;
}

void DecisionRuleTest::boundaries() {
    QFETCH(Rule, rule);
    QFETCH(TestPoint, point);
    QFETCH(double, value);
    QFETCH(Verdict, verdict);
    QCOMPARE(DecisionRule::judge(rule, point, value), verdict);
}

void DecisionRuleTest::uncertaintyRatio() {
    // The ratio is half the width of the tolerance over U: 0.1 / 0.025 = 4. For limits the width
    // runs from one to the other, so 0.3 / 2 / 0.05 = 3.
    QCOMPARE(absolute(1.0, 0.1, 0.025).uncertaintyRatio().value(), 4.0);
    QCOMPARE(limits(-5.0, -5.2, -4.9, 0.05).uncertaintyRatio().value(), 3.0);
    // Without an uncertainty, or with one of 0, there is nothing to divide by and no ratio is
    // given.
    QVERIFY(!absolute(1.0, 0.1).uncertaintyRatio());
    QVERIFY(!absolute(1.0, 0.1, 0.0).uncertaintyRatio());
}

void DecisionRuleTest::overallResult_data() {
    QTest::addColumn<Rule>("rule");
    QTest::addColumn<std::vector<PointReading>>("readings");
    QTest::addColumn<std::optional<Result>>("result");
    // An error up to 0.1 passes the simple rule. The guard band rule passes up to 0.08 and leaves
    // errors up to 0.12 open.
    const TestPoint p = absolute(10, 0.1, 0.02);
    const Rule S = Rule::Simple, G = Rule::GuardBand;
    const PointReading na = reading(p, {}, {}, PointReading::notApplicable());
    QTest::newRow("every point in")
        << S << std::vector{reading(p, 10.05), reading(p, 9.9)} << std::optional(Result::Pass);
    QTest::newRow("one out, not adjusted")
        << S << std::vector{reading(p, 10.05), reading(p, 10.2)} << std::optional(Result::Fail);
    // Adjusted needs both: out as found, at 10.2, and in as left, at 10.0.
    QTest::newRow("out, adjusted in") << S << std::vector{reading(p, 10.05), reading(p, 10.2, 10.0)}
                                      << std::optional(Result::Adjusted);
    QTest::newRow("out, adjusted still out")
        << S << std::vector{reading(p, 10.2, 10.15)} << std::optional(Result::Fail);
    // The point was in before it was touched, so the result stays a pass.
    QTest::newRow("in, adjusted anyway")
        << S << std::vector{reading(p, 10.05, 10.0)} << std::optional(Result::Pass);
    QTest::newRow("in the guard band") << G << std::vector{reading(p, 10.0), reading(p, 10.1)}
                                       << std::optional(Result::Indeterminate);
    // A point that is out outweighs one that is undecided.
    QTest::newRow("guard band and out")
        << G << std::vector{reading(p, 10.1), reading(p, 10.2)} << std::optional(Result::Fail);
    QTest::newRow("the same under simple acceptance")
        << S << std::vector{reading(p, 10.0), reading(p, 10.1)} << std::optional(Result::Pass);
    QTest::newRow("points without readings left out")
        << S << std::vector{na, reading(p, 10.0)} << std::optional(Result::Pass);
    // A list with reasons only has no result, not a pass.
    QTest::newRow("no reading at all") << S << std::vector{na} << std::optional<Result>();
}

void DecisionRuleTest::overallResult() {
    QFETCH(Rule, rule);
    QFETCH(std::vector<PointReading>, readings);
    QFETCH(std::optional<Result>, result);
    QCOMPARE(CalibrationResult::of(rule, readings), result);
}

void DecisionRuleTest::refusedReadings_data() {
    QTest::addColumn<std::vector<PointReading>>("readings");  // the first is judged
    QTest::addColumn<QString>("problem");                     // part of the message, or empty
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const TestPoint p = absolute(10, 0.1);
    // Each of these has one thing wrong, so the message can only be about that.
    TestPoint longName = p, control = p, badK = p, negU = p, badLimits = limits(1, 2, 1);
    longName.name = QString(41, 'x');
    control.unit = QStringLiteral("V\tDC");
    badK.coverage = 0;
    negU.uncertainty = -0.1;
    // This row and the next are acceptable and expect an empty message; they guard against a check
    // that refuses everything.
    QTest::newRow("a reading") << std::vector{reading(p, 10)} << QString();
    QTest::newRow("a reason") << std::vector{reading(p, {}, {}, PointReading::notTested())}
                              << QString();
    QTest::newRow("NaN as found") << std::vector{reading(p, nan)} << "NaN and infinity";
    QTest::newRow("infinite as left") << std::vector{reading(p, 10, inf)} << "NaN and infinity";
    QTest::newRow("infinite nominal")
        << std::vector{reading(absolute(inf, 0.1), 10)} << "NaN and infinity";
    // An as-left value means something only next to what was found before it.
    QTest::newRow("as left alone") << std::vector{reading(p, {}, 10)} << "no as-found";
    QTest::newRow("no reading, no reason") << std::vector{reading(p, {})} << "say why";
    // A reason has to be one of the known ones, such as notTested(); free text is refused like no
    // reason at all.
    QTest::newRow("an unknown reason") << std::vector{reading(p, {}, {}, "lost")} << "say why";
    // A reason explains a missing reading, so the two exclude each other.
    QTest::newRow("a reading and a reason")
        << std::vector{reading(p, 10, {}, PointReading::notTested())} << "and a reason";
    QTest::newRow("name too long") << std::vector{reading(longName, 10)} << "at most 40";
    QTest::newRow("control character") << std::vector{reading(control, 10)} << "control";
    QTest::newRow("k of 0") << std::vector{reading(badK, 10)} << "coverage factor";
    QTest::newRow("negative U") << std::vector{reading(negU, 10)} << "may not be negative";
    QTest::newRow("lower above upper") << std::vector{reading(badLimits, 1.5)} << "lower limit";
    QTest::newRow("negative tolerance")
        << std::vector{reading(absolute(1, -0.1), 1)} << "may not be negative";
    // A percentage of a span of 0 would allow nothing, so the span itself is refused.
    QTest::newRow("span of 0") << std::vector{reading(
                                      percent(Tolerance::Kind::PercentOfSpan, 1, 1, 0), 1)}
                               << "span";
}

void DecisionRuleTest::refusedReadings() {
    QFETCH(std::vector<PointReading>, readings);
    QFETCH(QString, problem);
    // problem() returns an empty text for an acceptable reading. Otherwise only a part of the
    // message is compared, and the full text is printed on failure.
    const QString found = readings.front().problem();
    if (problem.isEmpty())
        QCOMPARE(found, QString());
    else
        QVERIFY2(found.contains(problem), qPrintable(found));
}

void DecisionRuleTest::numbersInTheLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Opt>("value");
    QTest::addColumn<QString>("problem");  // part of the message, or empty
    const QLocale de(QLocale::German, QLocale::Germany), us(QLocale::English);
    QTest::newRow("de comma") << de << "1,5" << Opt(1.5) << QString();
    QTest::newRow("de negative") << de << "-0,0001" << Opt(-0.0001) << QString();
    QTest::newRow("de exponent") << de << "1,5e-6" << Opt(1.5e-6) << QString();
    // In German the point groups thousands, so this might be meant as 1500 or as 1.5. It is
    // refused, not guessed at.
    QTest::newRow("de point is no decimal") << de << "1.500" << Opt() << "not a number";
    QTest::newRow("us point") << us << "1.5" << Opt(1.5) << QString();
    // A blank field gives no value and no message either, unlike text that cannot be read.
    QTest::newRow("empty is none") << us << "  " << Opt() << QString();
    QTest::newRow("words") << us << "ten" << Opt() << "not a number";
    QTest::newRow("nan") << us << "nan" << Opt() << "NaN and infinity";
    QTest::newRow("inf") << de << "inf" << Opt() << "NaN and infinity";
    QTest::newRow("minus inf") << us << "-inf" << Opt() << "NaN and infinity";
    // The text is a well-formed number but lies beyond the range of a double, and it gets the
    // message for infinity.
    QTest::newRow("too large") << us << "1e999" << Opt() << "NaN and infinity";
}

void DecisionRuleTest::numbersInTheLocale() {
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    QFETCH(Opt, value);
    QFETCH(QString, problem);
    // Both read() and shown() are given no locale and follow the default one.
    QLocale::setDefault(locale);
    QString found;
    // The message comes back through the pointer. Value and message are both checked, since an
    // empty value alone does not tell a blank field from a bad one.
    QCOMPARE(CalibrationNumber::read(typed, &found), value);
    if (problem.isEmpty())
        QCOMPARE(found, QString());
    else
        QVERIFY2(found.contains(problem), qPrintable(found));
    // Every number shown comes back as the same number.
    for (double v : {0.1 + 0.2, 1.0 / 3.0, -12345.678901234567, 6.02214076e23, 1e-300}) {
        QString again;
        // 0.1 + 0.2 is 0.30000000000000004. Shown with 15 digits it would be 0.3, which is another
        // number, so shown() needs up to 17, in the locale's own form.
        QCOMPARE(CalibrationNumber::read(CalibrationNumber::shown(v), &again), Opt(v));
    }
    if (locale == QLocale(QLocale::German, QLocale::Germany))
        QCOMPARE(CalibrationNumber::shown(2.5), QStringLiteral("2,5"));
    QLocale::setDefault(QLocale::c());
}

QTEST_APPLESS_MAIN(DecisionRuleTest)
#include "tst_decisionrule.moc"
