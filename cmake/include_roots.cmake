# Each target sees on its include path only its own folder (or the headers named), through a folder
# of links in the build tree; what it may include beyond that comes from the targets it links. So an
# include that runs the wrong way between layers, or between families that do not build on each
# other, fails to compile instead of quietly building.
function(tdc_include_root target)
    set(root ${CMAKE_BINARY_DIR}/include_roots/${target})
    file(REMOVE_RECURSE ${root})
    if(NOT ARGN)
        file(RELATIVE_PATH own ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
        set(ARGN ${own})
    endif()
    foreach(entry IN LISTS ARGN)
        get_filename_component(parent ${root}/${entry} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${entry} ${root}/${entry} SYMBOLIC)
    endforeach()
    target_include_directories(${target} PUBLIC ${root})
endfunction()
