// The host's token variables and key events by name, for the gauges.
#pragma once

#include "host/key_event_list.h"
#include "host/token_list.h"
#include "host/types.h"

#define HOST_NAMED_NUMBER(number, name) name = number,
enum TOKEN_VARIABLE : ID { HOST_TOKEN_LIST(HOST_NAMED_NUMBER) };
enum KEY_EVENT_ID : ID32 { HOST_KEY_EVENT_LIST(HOST_NAMED_NUMBER) };
#undef HOST_NAMED_NUMBER
