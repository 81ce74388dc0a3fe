# The dialog-answering helper: tests answer the program's real dialogs as a user would.
target_sources(quelpo_test_support PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DialogAnswerer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogAnswerer.h
)
target_link_libraries(quelpo_test_support PUBLIC Qt6::Widgets)
