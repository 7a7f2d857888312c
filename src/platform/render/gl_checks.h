#pragma once

// Engine-internal: the sanitize build's watch on GL calls.

// A build configured with CW_GL_CHECKS (`make sanitize`) stops at the first failing GL call
// instead of drawing on with a wrong picture: the window asks for a debug context, and where the
// context has debug output (KHR_debug, GL 4.3) every API error aborts inside the failing call,
// with the driver's message naming it. Without debug output, every frame ends with a look at
// glGetError, which names the frame rather than the call. In other builds all of this is absent.
namespace cw::render {

// What InstallGlChecks set up on the current context.
enum class GlChecks { Off, DebugOutput, ErrorAtFrameEnd };

// Whether this build has the checks (only gl_checks.cpp is compiled with CW_GL_CHECKS).
bool GlChecksBuilt();

// Turns the checks on for the current context; Off in a build without CW_GL_CHECKS.
GlChecks InstallGlChecks();

// Aborts, naming `where` and the error, when the current context has one pending. Does nothing in
// a build without CW_GL_CHECKS.
void CheckGlErrors(const char* where);

}  // namespace cw::render
