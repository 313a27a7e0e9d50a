# The glossary, the trigram panels and the instructions are also tested over the reading
# screens they are opened on, which are the consultation's, a floor above.
target_link_libraries(${target} PRIVATE changes_consult)
