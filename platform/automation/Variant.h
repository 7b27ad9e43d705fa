#pragma once

#include "platform/automation/AutomationError.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace automation {

enum class VarType { Empty, Null, Boolean, Byte, Integer, Long, Double, Date, String, Array };

class Variant;

// An array of one or two dimensions, each with its own lower bound.
// Two-dimensional arrays are indexed (i, j) with i running fastest in storage:
// the library's tables are (column, row), so one row's values lie together.
struct ArrayData
{
    int dimensions = 1;
    int lower[2] = {0, 0};
    int count[2] = {0, 1};
    std::vector<Variant> cells;
};

class Variant
{
public:
    Variant() = default; // Empty
    Variant(bool value) : m_type(VarType::Boolean), m_value(value) {}
    Variant(std::int16_t value) : m_type(VarType::Integer), m_value(std::int32_t(value)) {}
    Variant(std::int32_t value) : m_type(VarType::Long), m_value(value) {}
    Variant(double value) : m_type(VarType::Double), m_value(value) {}
    Variant(const QString& value) : m_type(VarType::String), m_value(value) {}
    Variant(QString&& value) : m_type(VarType::String), m_value(std::move(value)) {}
    Variant(const char* value) : m_type(VarType::String), m_value(QString::fromUtf8(value)) {}
    Variant(const QDateTime& value);

    static Variant null();
    static Variant fromByte(std::uint8_t value);
    static Variant fromInteger(std::int16_t value) { return Variant(value); }
    static Variant fromLong(std::int32_t value) { return Variant(value); }
    // Arrays are created with every cell Empty.
    static Variant array(int lower, int upper);
    static Variant array(int lower1, int upper1, int lower2, int upper2);

    VarType type() const { return m_type; }
    bool isEmpty() const { return m_type == VarType::Empty; }
    bool isNull() const { return m_type == VarType::Null; }
    bool isArray() const { return m_type == VarType::Array; }
    bool isNumeric() const;
    QString typeName() const;

    // Conversions under the system's rules: Null raises 94, text that is no
    // number raises 13, a value outside the target's range raises 6. Whole
    // conversions round halves to even (CInt, CLng).
    bool toBool() const;
    std::uint8_t toByte() const;
    std::int16_t toInteger() const;
    std::int32_t toLong() const;
    double toDouble() const;
    QString toString() const; // Empty gives ""; Null raises 94
    QDateTime toDate() const;

    // Array access; indexes outside the bounds raise 9, a non-array raises 13.
    int dimensions() const;
    int lbound(int dimension = 1) const;
    int ubound(int dimension = 1) const;
    const Variant& at(int i) const;
    Variant& at(int i);
    const Variant& at(int i, int j) const;
    Variant& at(int i, int j);
    // Re-dimensions a one-dimensional array keeping what fits (ReDim Preserve).
    void redimPreserve(int upper);
    // Two-dimensional arrays, whose rows are the cells that share the second
    // index: `count` rows of Empty cells go in before row `row` (the upper
    // bound + 1 adds them at the end), or the rows `row` to `row + count - 1`
    // go out; the other rows keep their cells and the second upper bound
    // moves by `count`. A row outside the bounds raises 9, more rows than an
    // int counts 6.
    void insertRows(int row, int count);
    void removeRows(int row, int count);

    // Same type and value; arrays compare cell by cell.
    bool operator==(const Variant& other) const;
    bool operator!=(const Variant& other) const { return !(*this == other); }

private:
    const ArrayData& arrayData() const;
    ArrayData& mutableArray();
    std::size_t cellIndex(const ArrayData& a, int i, int j, int dims) const;

    VarType m_type = VarType::Empty;
    std::variant<std::monostate, bool, std::int32_t, double, QString, std::shared_ptr<ArrayData>> m_value;
};

using Arguments = QList<Variant>;

// An argument list position that may be missing: an omitted optional argument
// reads as Empty.
const Variant& argument(const Arguments& args, int index);

} // namespace automation
