// The help pages.
#pragma once

int Instructions();
