# korvel_add_message_table(<target> <l10n dir>): builds the generator, turns every
# <l10n dir>/*.l10n into the message table's C++ and compiles it into <target>.
set(KORVEL_L10N_GEN_DIR ${CMAKE_CURRENT_LIST_DIR})

function(korvel_add_message_table target l10n_dir)
  if(NOT TARGET korvel_l10n_gen)
    add_executable(korvel_l10n_gen
      ${KORVEL_L10N_GEN_DIR}/main.cpp
      ${KORVEL_L10N_GEN_DIR}/message_entry.h
      ${KORVEL_L10N_GEN_DIR}/message_file_parser.cpp
      ${KORVEL_L10N_GEN_DIR}/message_file_parser.h
      ${KORVEL_L10N_GEN_DIR}/message_code_writer.cpp
      ${KORVEL_L10N_GEN_DIR}/message_code_writer.h)
    target_link_libraries(korvel_l10n_gen PRIVATE Qt6::Core)
    set_target_properties(korvel_l10n_gen PROPERTIES AUTOMOC OFF)
  endif()

  file(GLOB data_files CONFIGURE_DEPENDS ${l10n_dir}/*.l10n)
  set(out_root ${CMAKE_CURRENT_BINARY_DIR}/generated)
  set(outputs
    ${out_root}/l10n/message_table.h ${out_root}/l10n/message_table.cpp
    ${out_root}/l10n/message_table_object.h ${out_root}/l10n/message_table_object.cpp)
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND korvel_l10n_gen --out ${out_root}/l10n ${data_files}
    DEPENDS korvel_l10n_gen ${data_files}
    COMMENT "Generating the message table"
    VERBATIM)
  target_sources(${target} PRIVATE ${outputs})
  target_include_directories(${target} PUBLIC ${out_root})
  # The QML type registration includes headers by file name alone: the message table's QML
  # types, and the formatters' (app/utils) beside it.
  target_include_directories(${target} PRIVATE ${out_root}/l10n ${l10n_dir} ${l10n_dir}/../utils)
endfunction()
