#pragma once
// One row of the analytics event table: the SDK's event id for one event type.

#include <string>

// Event types have no names of their own; their numbers are whatever the table uses.
enum class AnalyticsDataType : int {};

struct AnalyticsDataItem {
    AnalyticsDataType type{};
    std::string evtId;
};
