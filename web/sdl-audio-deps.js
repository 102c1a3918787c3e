// SDL's emscripten audio calls autoResumeAudioContext and dynCall from its inline JavaScript,
// which the linker cannot see; naming them as the dependencies of this one function keeps them.
mergeInto(LibraryManager.library, {
  holdline_keep_sdl_audio_helpers__deps: ["$autoResumeAudioContext", "$dynCall"],
  holdline_keep_sdl_audio_helpers: function () {},
});
