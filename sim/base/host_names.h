// The host's names of the token variables and key events, as the simulator
// looks them up, and the tokens it keeps as binary-coded decimal.
#pragma once

#include <string_view>

#include "host/key_event_list.h"
#include "host/token_list.h"
#include "host/types.h"

struct HostName {
    UINT32 id;
    const char* name;
};

#define HOST_NAME_ROW(number, name) {number, #name},
inline constexpr HostName TOKEN_NAMES[] = {HOST_TOKEN_LIST(HOST_NAME_ROW)};
inline constexpr HostName KEY_EVENT_NAMES[] = {HOST_KEY_EVENT_LIST(HOST_NAME_ROW)};
#undef HOST_NAME_ROW

// The host name of a key event; empty for one the host does not name.
constexpr std::string_view key_event_name(UINT32 id)
{
    for (const HostName& key : KEY_EVENT_NAMES)
        if (key.id == id)
            return key.name;
    return {};
}

// The number of the token the host names `name`; a name the host does not
// give fails to compile. Headers of the simulator name tokens this way: the
// constants of host/tokens.h would reach every file that includes them.
consteval UINT32 token_number(std::string_view name)
{
    for (const HostName& token : TOKEN_NAMES)
        if (token.name == name)
            return token.id;
    throw "the host names no such token";
}

// Tokens the host delivers as binary-coded decimal in the low 32 bits: the
// ADF, extended ADF, COM, NAV1 and NAV2 frequencies.
inline constexpr UINT32 BCD_TOKENS[] = {
    token_number("ADF_FREQUENCY"),  token_number("ADF_EXTENDED_FREQUENCY"), token_number("COM_FREQUENCY"),
    token_number("NAV1_FREQUENCY"), token_number("NAV2_FREQUENCY"),
};
