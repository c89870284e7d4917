// Generic helpers over sequences: positions counted from 1, and the check of
// a 0-based table index.
#ifndef KVQ_SUPPORT_LIST_HELPERS_H
#define KVQ_SUPPORT_LIST_HELPERS_H

#include <cstddef>
#include <iterator>
#include <vector>

// Whether i is a 0-based index into a table of n elements.
inline bool valid_index(int i, std::size_t n) { return i >= 0 && static_cast<std::size_t>(i) < n; }

// The number of elements of a table as an int: the bound of every loop and
// index check over the chart's tables.
template <class T>
int table_size(const std::vector<T>& table) {
    return static_cast<int>(table.size());
}

// Copy of the n-th element, or a default element when n lies outside 1..size.
template <class List>
typename List::value_type read_number(const List& list, int n) {
    if (n < 1 || static_cast<std::size_t>(n) > list.size()) return typename List::value_type();
    auto it = list.begin();
    std::advance(it, n - 1);
    return *it;
}

// Replaces the n-th element; does nothing when n lies outside 1..size.
template <class List>
void replace_number(List& list, int n, const typename List::value_type& value) {
    if (n < 1 || static_cast<std::size_t>(n) > list.size()) return;
    auto it = list.begin();
    std::advance(it, n - 1);
    *it = value;
}

// Array copy of a list, in order; empty for an empty list.
template <class List>
std::vector<typename List::value_type> array_convert(const List& list) {
    return std::vector<typename List::value_type>(list.begin(), list.end());
}

#endif
