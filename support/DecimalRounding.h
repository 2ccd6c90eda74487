// Decimal digits of a double, rounded the way a person reads the number: first to the 15
// significant digits a double holds reliably, then to the wanted decimals, halves away from
// zero each time. So 2.5 gives 3 and 1.005 (stored just below) gives 1.01 at two decimals.
// Works on the exact binary value, without the C library or its locale.
#pragma once

#include <string>

struct FixedDecimal {
    bool negative = false;       // never set for a result that rounds to zero
    std::string integerDigits;   // at least "0"; no leading zeros
    std::string fractionDigits;  // exactly the wanted number of decimals
};

// value must be finite; decimals from 0 up.
FixedDecimal RoundToDecimals(double value, int decimals);
