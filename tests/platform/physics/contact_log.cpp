/*
 * Reflects the test-only ContactLog component under its string name, listing no fields.
 */
#include "physics_fixture.h"

CW_REFLECT(ContactLog, "Tests.ContactLog") {}
