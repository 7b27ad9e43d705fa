#include "platform/automation/Variant.h"

#include "platform/text/NumberFormat.h"
#include <cmath>
#include <limits>

namespace automation {

namespace {

// Days between the date origin of stored dates (30 December 1899) and the epoch.
constexpr double kEpochOffsetDays = 25569.0;

double roundHalfEven(double value)
{
    return std::nearbyint(value); // the default rounding mode is to nearest, ties to even
}

// Rounding comes before the range test: for a byte, 255.4 passes as 255, while 255.5 rounds to 256
// and overflows. NaN needs its own test because both range comparisons are false for it, and it
// would reach the cast.
template <typename T>
T wholeInRange(double value)
{
    if (std::isnan(value))
        throw runtimeError(ErrorNumber::Overflow);
    const double rounded = roundHalfEven(value);
    if (rounded < double(std::numeric_limits<T>::min()) || rounded > double(std::numeric_limits<T>::max()))
        throw runtimeError(ErrorNumber::Overflow);
    return static_cast<T>(rounded);
}

// Text to number as the conversions read it: blanks around, an
// optional sign, digits with an optional point and exponent.
double parseNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        throw runtimeError(ErrorNumber::TypeMismatch);
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || std::isinf(value) || std::isnan(value))
        throw runtimeError(ErrorNumber::TypeMismatch);
    return value;
}

// The number of cells from `lower` to `upper`, counted in 64 bits: bounds
// near the limits of int span more than an int holds. An array of more
// cells than an int can count raises 6.
int cellCount(int lower, int upper)
{
    // An upper bound below the lower one means no cells, not an error: 1 to 3 gives 3, and 0 to -1
    // gives 0.
    const std::int64_t count = std::max<std::int64_t>(0, std::int64_t(upper) - lower + 1);
    if (count > std::numeric_limits<int>::max())
        throw runtimeError(ErrorNumber::Overflow);
    return int(count);
}

} // namespace

// A date is stored as a count of days with the time of day as its fraction: noon UTC on the first
// day of the epoch becomes 25569.5. toDate reverses this.
Variant::Variant(const QDateTime& value)
    : m_type(VarType::Date)
    , m_value(double(value.toMSecsSinceEpoch()) / 86400000.0 + kEpochOffsetDays)
{
}

Variant Variant::null()
{
    Variant v;
    v.m_type = VarType::Null;
    return v;
}

Variant Variant::fromByte(std::uint8_t value)
{
    // Byte shares the 32-bit storage of Integer and Long and differs only in its tag. The
    // conversions read all three as std::int32_t, so a narrower stored type would make std::get
    // throw.
    Variant v{std::int32_t(value)};
    v.m_type = VarType::Byte;
    return v;
}

Variant Variant::array(int lower, int upper)
{
    auto data = std::make_shared<ArrayData>();
    data->dimensions = 1;
    data->lower[0] = lower;
    data->count[0] = cellCount(lower, upper);
    data->cells.resize(std::size_t(data->count[0]));
    Variant v;
    v.m_type = VarType::Array;
    v.m_value = std::move(data);
    return v;
}

Variant Variant::array(int lower1, int upper1, int lower2, int upper2)
{
    auto data = std::make_shared<ArrayData>();
    data->dimensions = 2;
    data->lower[0] = lower1;
    data->lower[1] = lower2;
    data->count[0] = cellCount(lower1, upper1);
    data->count[1] = cellCount(lower2, upper2);
    // A table often gains rows later (insertRows): room for an eighth more is
    // kept from the start, so that the first rows added do not move every
    // cell to a new block. Room never written to is address space only: the
    // system gives a large block its pages as they are first written.
    const std::size_t cells = std::size_t(data->count[0]) * std::size_t(data->count[1]);
    // For 10 columns and 100 rows this reserves 1125 cells, room for 12 more full rows. Reserving
    // before resizing builds the cells in the larger block at once.
    data->cells.reserve(cells + cells / 8);
    data->cells.resize(cells);
    Variant v;
    v.m_type = VarType::Array;
    v.m_value = std::move(data);
    return v;
}

bool Variant::isNumeric() const
{
    switch (m_type) {
    case VarType::Boolean:
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Double:
    case VarType::Empty:
        return true;
    case VarType::String: {
        bool ok = false;
        const QString t = std::get<QString>(m_value).trimmed();
        t.toDouble(&ok);
        return ok && !t.isEmpty();
    }
    default:
        return false;
    }
}

QString Variant::typeName() const
{
    switch (m_type) {
    case VarType::Empty: return QStringLiteral("Empty");
    case VarType::Null: return QStringLiteral("Null");
    case VarType::Boolean: return QStringLiteral("Boolean");
    case VarType::Byte: return QStringLiteral("Byte");
    case VarType::Integer: return QStringLiteral("Integer");
    case VarType::Long: return QStringLiteral("Long");
    case VarType::Double: return QStringLiteral("Double");
    case VarType::Date: return QStringLiteral("Date");
    case VarType::String: return QStringLiteral("String");
    case VarType::Array: return QStringLiteral("Variant()");
    }
    return {};
}

double Variant::toDouble() const
{
    switch (m_type) {
    case VarType::Empty: return 0.0;
    case VarType::Null: throw runtimeError(ErrorNumber::InvalidUseOfNull);
    // True is -1, not 1, so toLong gives -1 for it; the text "True" below follows the same rule.
    case VarType::Boolean: return std::get<bool>(m_value) ? -1.0 : 0.0;
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long: return double(std::get<std::int32_t>(m_value));
    case VarType::Double:
    case VarType::Date: return std::get<double>(m_value);
    case VarType::String: {
        const QString& s = std::get<QString>(m_value);
        const QString t = s.trimmed();
        // The truth words must be tried before parseNumber, which would refuse them with a type
        // mismatch.
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return -1.0;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return 0.0;
        return parseNumber(s);
    }
    case VarType::Array: throw runtimeError(ErrorNumber::TypeMismatch);
    }
    return 0.0;
}

bool Variant::toBool() const
{
    if (m_type == VarType::Boolean)
        return std::get<bool>(m_value);
    // Any number other than zero is true. Text goes by its numeric value or truth word, so "0" is
    // false and other words raise a type mismatch.
    return toDouble() != 0.0;
}

std::uint8_t Variant::toByte() const
{
    return wholeInRange<std::uint8_t>(toDouble());
}

std::int16_t Variant::toInteger() const
{
    // Long is left out of this shortcut because it may not fit: 40000 has to reach the range check
    // and raise an overflow.
    if (m_type == VarType::Integer || m_type == VarType::Byte)
        return std::int16_t(std::get<std::int32_t>(m_value));
    return wholeInRange<std::int16_t>(toDouble());
}

std::int32_t Variant::toLong() const
{
    if (m_type == VarType::Long || m_type == VarType::Integer || m_type == VarType::Byte)
        return std::get<std::int32_t>(m_value);
    return wholeInRange<std::int32_t>(toDouble());
}

QString Variant::toString() const
{
    switch (m_type) {
    case VarType::Empty: return QString();
    case VarType::Null: throw runtimeError(ErrorNumber::InvalidUseOfNull);
    case VarType::Boolean: return std::get<bool>(m_value) ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long: return QString::number(std::get<std::int32_t>(m_value));
    case VarType::Double: return text::numberText(std::get<double>(m_value));
    case VarType::Date: return toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case VarType::String: return std::get<QString>(m_value);
    case VarType::Array: throw runtimeError(ErrorNumber::TypeMismatch);
    }
    return QString();
}

QDateTime Variant::toDate() const
{
    if (m_type == VarType::Null)
        throw runtimeError(ErrorNumber::InvalidUseOfNull);
    if (m_type == VarType::String) {
        const QString t = std::get<QString>(m_value).trimmed();
        // The formats are tried in turn and the first that fits the whole text wins. In the forms
        // that begin with the day, 03/04 is 3 April; "3/4" with single digits needs the second
        // format.
        for (const char* format : {"dd/MM/yyyy", "d/M/yyyy", "yyyy/MM/dd", "yyyy-MM-dd", "dd/MM/yyyy hh:mm:ss"}) {
            const QDateTime parsed = QDateTime::fromString(t, QString::fromLatin1(format));
            if (parsed.isValid())
                return parsed;
        }
        throw runtimeError(ErrorNumber::TypeMismatch);
    }
    const double days = toDouble();
    // Rounding to whole milliseconds removes the small error left by storing days as a fraction,
    // so that a stored time comes back exact.
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround((days - kEpochOffsetDays) * 86400000.0)));
}

const ArrayData& Variant::arrayData() const
{
    if (m_type != VarType::Array)
        throw runtimeError(ErrorNumber::TypeMismatch);
    return *std::get<std::shared_ptr<ArrayData>>(m_value);
}

// Code that changes cells or bounds must get the array here. The first write after a copy
// duplicates the block, and the other holders keep the old one. A cell reference taken earlier
// stays with the old block, so it must not be kept across a copy of the variant and a later write.
ArrayData& Variant::mutableArray()
{
    if (m_type != VarType::Array)
        throw runtimeError(ErrorNumber::TypeMismatch);
    auto& data = std::get<std::shared_ptr<ArrayData>>(m_value);
    if (data.use_count() > 1) // arrays are values: a copy never shares
        data = std::make_shared<ArrayData>(*data);
    return *data;
}

int Variant::dimensions() const
{
    return arrayData().dimensions;
}

int Variant::lbound(int dimension) const
{
    // Dimensions are counted from 1, while the bounds are stored from index 0.
    const ArrayData& a = arrayData();
    if (dimension < 1 || dimension > a.dimensions)
        throw runtimeError(ErrorNumber::SubscriptOutOfRange);
    return a.lower[dimension - 1];
}

int Variant::ubound(int dimension) const
{
    // An array without cells answers one less than its lower bound: from 1 with no cells gives 0,
    // so a loop from lbound to ubound does not run.
    const ArrayData& a = arrayData();
    if (dimension < 1 || dimension > a.dimensions)
        throw runtimeError(ErrorNumber::SubscriptOutOfRange);
    // In 64 bits: the lower bound and the count may each be near the limit;
    // the bound itself always fits.
    return int(std::int64_t(a.lower[dimension - 1]) + a.count[dimension - 1] - 1);
}

// The first subscript runs fastest. With bounds 0 to 3 and 1 to 5, cell (2, 3) has offsets 2 and 2
// and lies at 2 * 4 + 2 = 10. Offsets are taken in 64 bits because the difference of two ints may
// not fit an int.
std::size_t Variant::cellIndex(const ArrayData& a, int i, int j, int dims) const
{
    if (a.dimensions != dims)
        throw runtimeError(ErrorNumber::SubscriptOutOfRange);
    const std::int64_t oi = std::int64_t(i) - a.lower[0];
    const std::int64_t oj = dims == 2 ? std::int64_t(j) - a.lower[1] : 0;
    // With one dimension oj is 0, so count[1] must be above 0 there too, or each access would be
    // refused.
    if (oi < 0 || oi >= a.count[0] || oj < 0 || oj >= a.count[1])
        throw runtimeError(ErrorNumber::SubscriptOutOfRange);
    return std::size_t(oj) * std::size_t(a.count[0]) + std::size_t(oi);
}

const Variant& Variant::at(int i) const
{
    const ArrayData& a = arrayData();
    return a.cells[cellIndex(a, i, 0, 1)];
}

// On a non-const variant this overload is chosen even for a plain read, and it copies the whole
// array when that is shared. Reading through a const reference avoids the copy.
Variant& Variant::at(int i)
{
    ArrayData& a = mutableArray();
    return a.cells[cellIndex(a, i, 0, 1)];
}

const Variant& Variant::at(int i, int j) const
{
    const ArrayData& a = arrayData();
    return a.cells[cellIndex(a, i, j, 2)];
}

Variant& Variant::at(int i, int j)
{
    ArrayData& a = mutableArray();
    return a.cells[cellIndex(a, i, j, 2)];
}

// The lower bound stays, and cells up to the new upper bound keep their values. Cells beyond it
// are dropped, and added ones are default variants. An upper bound below the lower one leaves the
// array without cells.
void Variant::redimPreserve(int upper)
{
    ArrayData& a = mutableArray();
    if (a.dimensions != 1)
        throw runtimeError(ErrorNumber::SubscriptOutOfRange);
    a.count[0] = cellCount(a.lower[0], upper);
    a.cells.resize(std::size_t(a.count[0]));
}

void Variant::insertRows(int row, int count)
{
    ArrayData& a = mutableArray();
    const std::int64_t at = std::int64_t(row) - a.lower[1];
    // A row just past the end is allowed and appends: with rows 1 to 3, row 4 gives at = 3 and
    // passes, while row 5 is refused.
    if (a.dimensions != 2 || count < 0 || at < 0 || at > a.count[1])
        throw runtimeError(ErrorNumber::SubscriptOutOfRange);
    const std::int64_t rows = std::int64_t(a.count[1]) + count;
    // Both the row count and the new upper bound must fit an int, since count and ubound hold them
    // as such. The test comes before any cell moves, so a refused call leaves the table as it was.
    if (rows > std::numeric_limits<int>::max() || a.lower[1] + rows - 1 > std::numeric_limits<int>::max())
        throw runtimeError(ErrorNumber::Overflow);
    const std::size_t width = std::size_t(a.count[0]);
    const std::size_t needed = width * std::size_t(rows);
    // Room for some more rows than asked for: rows added one by one to a
    // long table would otherwise move every cell each time.
    if (a.cells.capacity() < needed)
        a.cells.reserve(needed + needed / 8);
    // With 4 columns, adding 3 rows at offset 2 puts 12 default cells at index 8, and the rows
    // behind them move up by 3.
    a.cells.insert(a.cells.begin() + std::ptrdiff_t(std::size_t(at) * width), width * std::size_t(count), Variant());
    a.count[1] = int(rows);
}

// Later rows close the gap and the lower bound stays: removing 2 rows at row 2 from rows 1 to 5
// turns old row 4 into row 2 and leaves 3 as the upper bound. The range must lie wholly within the
// table; it is not cut short.
void Variant::removeRows(int row, int count)
{
    ArrayData& a = mutableArray();
    const std::int64_t at = std::int64_t(row) - a.lower[1];
    if (a.dimensions != 2 || count < 0 || at < 0 || at + count > a.count[1])
        throw runtimeError(ErrorNumber::SubscriptOutOfRange);
    const std::size_t width = std::size_t(a.count[0]);
    const auto first = a.cells.begin() + std::ptrdiff_t(std::size_t(at) * width);
    a.cells.erase(first, first + std::ptrdiff_t(width * std::size_t(count)));
    a.count[1] -= count;
}

bool Variant::operator==(const Variant& other) const
{
    // No conversion takes place: a Long 1 and a Double 1 are unequal.
    if (m_type != other.m_type)
        return false;
    // Arrays need their own comparison, because comparing the stored pointers would tell only
    // whether both share one block. Bounds count as well as cells.
    if (m_type == VarType::Array) {
        const ArrayData& a = arrayData();
        const ArrayData& b = other.arrayData();
        return a.dimensions == b.dimensions && a.lower[0] == b.lower[0] && a.lower[1] == b.lower[1]
            && a.count[0] == b.count[0] && a.count[1] == b.count[1] && a.cells == b.cells;
    }
    return m_value == other.m_value;
}

const Variant& argument(const Arguments& args, int index)
{
    // Static, so that the returned reference stays valid after the call. Unlike requiredArgument,
    // an absent argument gives a default variant here and no error.
    static const Variant missing;
    return index < args.size() ? args[index] : missing;
}

} // namespace automation
