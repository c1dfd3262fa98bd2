<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>AckNames</name>
    <message>
        <source>ACK_SUCCEED</source>
        <translation>ACK_SUCCEED</translation>
    </message>
    <message>
        <source>ACK_TIME_OUT</source>
        <translation>ACK_TIME_OUT</translation>
    </message>
    <message>
        <source>ACK_VERIFY_ERROR</source>
        <translation>ACK_VERIFY_ERROR</translation>
    </message>
    <message>
        <source>ACK_ACK_DATA_ERROR</source>
        <translation>ACK_ACK_DATA_ERROR</translation>
    </message>
    <message>
        <source>ACK_INVALID_CMD</source>
        <translation>ACK_INVALID_CMD</translation>
    </message>
    <message>
        <source>ACK_DATA_LEN_ERROR</source>
        <translation>ACK_DATA_LEN_ERROR</translation>
    </message>
    <message>
        <source>ACK_WRITE_FLASH_FAIL</source>
        <translation>ACK_WRITE_FLASH_FAIL</translation>
    </message>
    <message>
        <source>ACK_FLASH_ADRR_RUNOVER</source>
        <translation>ACK_FLASH_ADRR_RUNOVER</translation>
    </message>
    <message>
        <source>ACK_MCU_SOFTWARE_OVERSIZE</source>
        <translation>ACK_MCU_SOFTWARE_OVERSIZE</translation>
    </message>
    <message>
        <source>ACK_FPGA_SOFTWARE_OVERSIZE</source>
        <translation>ACK_FPGA_SOFTWARE_OVERSIZE</translation>
    </message>
    <message>
        <source>ACK_SOFTWARE_SIZE_ERR</source>
        <translation>ACK_SOFTWARE_SIZE_ERR</translation>
    </message>
    <message>
        <source>ACK_FPGA_RW_ERR</source>
        <translation>ACK_FPGA_RW_ERR</translation>
    </message>
    <message>
        <source>ACK_NEXT_LEVEL_ERR</source>
        <translation>ACK_NEXT_LEVEL_ERR</translation>
    </message>
    <message>
        <source>ACK_NEXT_LEVEL_TIME_OUT</source>
        <translation>ACK_NEXT_LEVEL_TIME_OUT</translation>
    </message>
    <message>
        <source>ACK_MALLOC_FAILED</source>
        <translation>ACK_MALLOC_FAILED</translation>
    </message>
    <message>
        <source>ACK_CMD_SAVE_FLASH_ERR</source>
        <translation>ACK_CMD_SAVE_FLASH_ERR</translation>
    </message>
    <message>
        <source>ACK_SAVE_FLASH_FAIL</source>
        <translation>ACK_SAVE_FLASH_FAIL</translation>
    </message>
    <message>
        <source>ACK_PARAMETER_ERR</source>
        <translation>ACK_PARAMETER_ERR</translation>
    </message>
    <message>
        <source>ACK_ADDR_ALLOCATION_FAIL</source>
        <translation>ACK_ADDR_ALLOCATION_FAIL</translation>
    </message>
    <message>
        <source>ACK_UNKNOWN_ERR</source>
        <translation>ACK_UNKNOWN_ERR</translation>
    </message>
    <message>
        <source>ACK_FLASH_ERASE_FAIL</source>
        <translation>ACK_FLASH_ERASE_FAIL</translation>
    </message>
    <message>
        <source>ACK_FLASH_CHECK_FAIL</source>
        <translation>ACK_FLASH_CHECK_FAIL</translation>
    </message>
    <message>
        <source>ACK_UPDATA_PACKAGE_ERROR</source>
        <translation>ACK_UPDATA_PACKAGE_ERROR</translation>
    </message>
    <message>
        <source>ACK_CMD_GROUP_NUM_ERROR</source>
        <translation>ACK_CMD_GROUP_NUM_ERROR</translation>
    </message>
    <message>
        <source>ACK_PRODUCT_PAR_INVALID</source>
        <translation>ACK_PRODUCT_PAR_INVALID</translation>
    </message>
    <message>
        <source>ACK_LEDFLASH_PACKAGE_ERROR</source>
        <translation>ACK_LEDFLASH_PACKAGE_ERROR</translation>
    </message>
    <message>
        <source>ACK_CHECK_LEDFLASH_ERROR</source>
        <translation>ACK_CHECK_LEDFLASH_ERROR</translation>
    </message>
    <message>
        <source>(NO DEFINITION)</source>
        <translation>(NO DEFINITION)</translation>
    </message>
</context>
<context>
    <name>AdjustSwitchFile</name>
    <message>
        <source>亮色度校正开关文件缺少 %1！</source>
        <translation>The correction switch file lacks %1!</translation>
    </message>
    <message>
        <source>亮色度校正开关文件中 %1 的值“%2”不是 true 或 false！</source>
        <translation>In the correction switch file, the value "%2" of %1 is not true or false!</translation>
    </message>
    <message>
        <source>%1 不是亮色度校正开关文件（CfgType/CfgType 应为 AdjustSwitch）！</source>
        <translation>%1 is not a correction switch file (CfgType/CfgType must be AdjustSwitch)!</translation>
    </message>
    <message>
        <source>无法写入文件：%1</source>
        <translation>Cannot write the file: %1</translation>
    </message>
</context>
<context>
    <name>BasicBatch</name>
    <message>
        <source>视觉刷新率配置错误,请重新配置!</source>
        <translation>The visual refresh rate is configured wrongly, please configure it again!</translation>
    </message>
    <message>
        <source>灰度级数低于13,请重新配置!</source>
        <translation>The gray levels are below 13, please configure them again!</translation>
    </message>
    <message>
        <source>请先配置正确的分频系数R，
再发送数据!</source>
        <translation>Please configure a correct division coefficient R
before sending the data!</translation>
    </message>
</context>
<context>
    <name>BasicTrace</name>
    <message>
        <source>不能打开</source>
        <translation>Cannot open</translation>
    </message>
    <message>
        <source>写入失败：%1</source>
        <translation>Writing failed: %1</translation>
    </message>
</context>
<context>
    <name>BatchResult</name>
    <message>
        <source>模组芯片</source>
        <translation>Module chip</translation>
    </message>
    <message>
        <source>OE极性</source>
        <translation>OE polarity</translation>
    </message>
    <message>
        <source>单组芯片数</source>
        <translation>Chips per data group</translation>
    </message>
    <message>
        <source>数据组数</source>
        <translation>Data groups</translation>
    </message>
    <message>
        <source>模组宽度</source>
        <translation>Module width</translation>
    </message>
    <message>
        <source>模组高度</source>
        <translation>Module height</translation>
    </message>
    <message>
        <source>译码方式</source>
        <translation>Decoding</translation>
    </message>
    <message>
        <source>扫描方式</source>
        <translation>Scan</translation>
    </message>
    <message>
        <source>扫描方向</source>
        <translation>Scan direction</translation>
    </message>
    <message>
        <source>DCLK相位数</source>
        <translation>DCLK phase count</translation>
    </message>
    <message>
        <source>DCLK相位延时</source>
        <translation>DCLK phase delay</translation>
    </message>
    <message>
        <source>DCLK高电平</source>
        <translation>DCLK high level</translation>
    </message>
    <message>
        <source>DCLK低电平</source>
        <translation>DCLK low level</translation>
    </message>
    <message>
        <source>DCLK前半周期</source>
        <translation>DCLK first half period</translation>
    </message>
    <message>
        <source>DCLK后半周期</source>
        <translation>DCLK second half period</translation>
    </message>
    <message>
        <source>DCLK奇数标志</source>
        <translation>DCLK odd flag</translation>
    </message>
    <message>
        <source>GCLK前半周期</source>
        <translation>GCLK first half period</translation>
    </message>
    <message>
        <source>GCLK后半周期</source>
        <translation>GCLK second half period</translation>
    </message>
    <message>
        <source>GCLK奇数标志</source>
        <translation>GCLK odd flag</translation>
    </message>
    <message>
        <source>视觉刷新率</source>
        <translation>Visual refresh rate</translation>
    </message>
    <message>
        <source>刷新倍率</source>
        <translation>Refresh multiplier</translation>
    </message>
    <message>
        <source>DCLK频率</source>
        <translation>DCLK frequency</translation>
    </message>
    <message>
        <source>单行GCLK数</source>
        <translation>GCLKs per line</translation>
    </message>
    <message>
        <source>GCLK频率</source>
        <translation>GCLK frequency</translation>
    </message>
    <message>
        <source>DCLK相位</source>
        <translation>DCLK phase</translation>
    </message>
    <message>
        <source>行消隐时间</source>
        <translation>Line blanking time</translation>
    </message>
    <message>
        <source>GCLK倍频</source>
        <translation>GCLK doubling</translation>
    </message>
    <message>
        <source>换行时刻</source>
        <translation>New-line moment</translation>
    </message>
    <message>
        <source>灰度级数</source>
        <translation>Gray levels</translation>
    </message>
    <message>
        <source>DCLK占空比</source>
        <translation>DCLK duty cycle</translation>
    </message>
    <message>
        <source>亮度有效率</source>
        <translation>Brightness efficiency</translation>
    </message>
    <message>
        <source>余晖控制结束时刻</source>
        <translation>Afterglow control end moment</translation>
    </message>
    <message>
        <source>级联IC数</source>
        <translation>Cascaded ICs</translation>
    </message>
    <message>
        <source>单行DCLK数</source>
        <translation>DCLKs per line</translation>
    </message>
    <message>
        <source>消隐电位等级</source>
        <translation>Blanking level</translation>
    </message>
    <message>
        <source>分频系数R</source>
        <translation>Division coefficient R</translation>
    </message>
    <message>
        <source>参数超出范围，未发送：%1 = %2</source>
        <translation>Parameter out of range, not sent: %1 = %2</translation>
    </message>
    <message>
        <source>数据组总数</source>
        <translation>Total data groups</translation>
    </message>
    <message>
        <source>数据组宽度</source>
        <translation>Data group width</translation>
    </message>
    <message>
        <source>数据组高度</source>
        <translation>Data group height</translation>
    </message>
    <message>
        <source>模组列数</source>
        <translation>Module columns</translation>
    </message>
    <message>
        <source>模组行数</source>
        <translation>Module rows</translation>
    </message>
    <message>
        <source>级联方向</source>
        <translation>Cascade direction</translation>
    </message>
</context>
<context>
    <name>BoardInfoFile</name>
    <message>
        <source>为空</source>
        <translation>is empty</translation>
    </message>
    <message>
        <source>“%1”不是可选值</source>
        <translation>"%1" is not one of the choices</translation>
    </message>
    <message>
        <source>“%1”不是%2到%3之间的整数</source>
        <translation>"%1" is not a whole number from %2 to %3</translation>
    </message>
    <message>
        <source>“%1”不是0到65535之间的整数</source>
        <translation>"%1" is not a whole number from 0 to 65535</translation>
    </message>
    <message>
        <source>缺少此项</source>
        <translation>is missing</translation>
    </message>
    <message>
        <source>灯板信息文件错误：%1 %2</source>
        <translation>Board information file error: %1 %2</translation>
    </message>
    <message>
        <source>找不到灯板信息文件：%1</source>
        <translation>Board information file not found: %1</translation>
    </message>
    <message>
        <source>“%1”不是R、G、B各一次的顺序</source>
        <translation>"%1" is not an order of R, G and B, each once</translation>
    </message>
    <message>
        <source>系统文件(*.module)</source>
        <translation>Board files (*.module)</translation>
    </message>
</context>
<context>
    <name>CablingPattern</name>
    <message>
        <source>左上角入,水平串线</source>
        <translation>Enter top left, horizontal cabling</translation>
    </message>
    <message>
        <source>左下角入,水平串线</source>
        <translation>Enter bottom left, horizontal cabling</translation>
    </message>
    <message>
        <source>右上角入,水平串线</source>
        <translation>Enter top right, horizontal cabling</translation>
    </message>
    <message>
        <source>右下角入,水平串线</source>
        <translation>Enter bottom right, horizontal cabling</translation>
    </message>
    <message>
        <source>左上角入,垂直串线</source>
        <translation>Enter top left, vertical cabling</translation>
    </message>
    <message>
        <source>左下角入,垂直串线</source>
        <translation>Enter bottom left, vertical cabling</translation>
    </message>
    <message>
        <source>右上角入,垂直串线</source>
        <translation>Enter top right, vertical cabling</translation>
    </message>
    <message>
        <source>右下角入,垂直串线</source>
        <translation>Enter bottom right, vertical cabling</translation>
    </message>
</context>
<context>
    <name>CardConfigControls</name>
    <message>
        <source>模组参数</source>
        <translation>Module parameters</translation>
    </message>
    <message>
        <source>模组芯片：</source>
        <translation>Module chip:</translation>
    </message>
    <message>
        <source>OE极性：</source>
        <translation>OE polarity:</translation>
    </message>
    <message>
        <source>每组芯片数：</source>
        <translation>Chips per group:</translation>
    </message>
    <message>
        <source>模组数据组数：</source>
        <translation>Module data groups:</translation>
    </message>
    <message>
        <source>数据组宽度：</source>
        <translation>Data group width:</translation>
    </message>
    <message>
        <source>数据组高度：</source>
        <translation>Data group height:</translation>
    </message>
    <message>
        <source>模组宽度：</source>
        <translation>Module width:</translation>
    </message>
    <message>
        <source>模组高度：</source>
        <translation>Module height:</translation>
    </message>
    <message>
        <source>译码方式：</source>
        <translation>Decoding:</translation>
    </message>
    <message>
        <source>扫描方式：</source>
        <translation>Scan type:</translation>
    </message>
    <message>
        <source>模组列数：</source>
        <translation>Module columns:</translation>
    </message>
    <message>
        <source>模组行数：</source>
        <translation>Module rows:</translation>
    </message>
    <message>
        <source>级联方向：</source>
        <translation>Cascade direction:</translation>
    </message>
    <message>
        <source>箱体大小：</source>
        <translation>Cabinet size:</translation>
    </message>
    <message>
        <source>级联IC数量：</source>
        <translation>Cascaded ICs:</translation>
    </message>
    <message>
        <source>信号源刷新率(Hz)：</source>
        <translation>Source refresh rate (Hz):</translation>
    </message>
    <message>
        <source>性能参数</source>
        <translation>Performance parameters</translation>
    </message>
    <message>
        <source> 开启</source>
        <translation> On</translation>
    </message>
    <message>
        <source>视觉刷新率(Hz)：</source>
        <translation>Visual refresh rate (Hz):</translation>
    </message>
    <message>
        <source>刷新倍率：</source>
        <translation>Refresh multiplier:</translation>
    </message>
    <message>
        <source>DCLK频率(MHz)：</source>
        <translation>DCLK frequency (MHz):</translation>
    </message>
    <message>
        <source>单行GCLK数：</source>
        <translation>GCLKs per line:</translation>
    </message>
    <message>
        <source>GCLK频率(MHz)：</source>
        <translation>GCLK frequency (MHz):</translation>
    </message>
    <message>
        <source>DCLK相位：</source>
        <translation>DCLK phase:</translation>
    </message>
    <message>
        <source>DCLK占空比(%)：</source>
        <translation>DCLK duty cycle (%):</translation>
    </message>
    <message>
        <source>行消隐时间：</source>
        <translation>Line blanking time:</translation>
    </message>
    <message>
        <source>GCLK倍频：</source>
        <translation>GCLK doubling:</translation>
    </message>
    <message>
        <source>换行时刻：</source>
        <translation>New-line moment:</translation>
    </message>
    <message>
        <source>余晖控制结束时刻：</source>
        <translation>Afterglow control end moment:</translation>
    </message>
    <message>
        <source>灰度级数：</source>
        <translation>Gray levels:</translation>
    </message>
    <message>
        <source>亮度有效率：</source>
        <translation>Brightness efficiency:</translation>
    </message>
    <message>
        <source>黑场时间：</source>
        <translation>Dark-field time:</translation>
    </message>
    <message>
        <source>ICND2065性能参数</source>
        <translation>ICND2065 performance parameters</translation>
    </message>
    <message>
        <source>消隐增强</source>
        <translation>Blanking enhancement</translation>
    </message>
    <message>
        <source>分频系数R(MHz)：</source>
        <translation>Division coefficient R (MHz):</translation>
    </message>
    <message>
        <source>单行DCLK数：</source>
        <translation>DCLKs per line:</translation>
    </message>
    <message>
        <source>换行时刻2：</source>
        <translation>New-line moment 2:</translation>
    </message>
    <message>
        <source>消隐电位等级：</source>
        <translation>Blanking level:</translation>
    </message>
    <message>
        <source>产品参数</source>
        <translation>Product parameters</translation>
    </message>
</context>
<context>
    <name>CardMessage</name>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>ChangeStartNumDlg</name>
    <message>
        <source>修改起始编号</source>
        <translation>Modify start number</translation>
    </message>
    <message>
        <source>起始编号：</source>
        <translation>Start number:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ChoRecCard</name>
    <message>
        <source>请选择接收卡</source>
        <translation>Choose a receiving card</translation>
    </message>
    <message>
        <source>接收卡位置</source>
        <translation>Receiving card position</translation>
    </message>
    <message>
        <source>发送卡序号</source>
        <translation>Sending card No.</translation>
    </message>
    <message>
        <source>网口序号</source>
        <translation>Port No.</translation>
    </message>
    <message>
        <source>接收卡序号</source>
        <translation>Receiving card No.</translation>
    </message>
    <message>
        <source>请设置接收卡地址：</source>
        <translation>Set the receiving card address:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CoefficientDatabase</name>
    <message>
        <source>当前选择数据库打开失败</source>
        <translation>Current selection database open failed</translation>
    </message>
    <message>
        <source>%1 不是SQLite数据库文件。</source>
        <translation>%1 is not an SQLite database file.</translation>
    </message>
    <message>
        <source>数据库中没有可用的箱体目录（CabinetCatalog）：%1</source>
        <translation>The database has no usable cabinet catalogue (CabinetCatalog): %1</translation>
    </message>
    <message>
        <source>数据库中没有可用的校正系数表（CabinetCoefficients）：%1</source>
        <translation>The database has no usable coefficient table (CabinetCoefficients): %1</translation>
    </message>
    <message>
        <source>箱体%1的校正系数超过%2行，无法发送。</source>
        <translation>The coefficients of cabinet %1 have more than %2 rows and cannot be sent.</translation>
    </message>
    <message>
        <source>箱体%1的校正系数有误：</source>
        <translation>The coefficients of cabinet %1 are wrong: </translation>
    </message>
    <message>
        <source>数据库中没有箱体%1的校正系数。</source>
        <translation>The database holds no coefficients for cabinet %1.</translation>
    </message>
    <message>
        <source>：</source>
        <translation>: </translation>
    </message>
</context>
<context>
    <name>CoefficientFile</name>
    <message>
        <source>校正系数文件第%1行为空。</source>
        <translation>Line %1 of the coefficient file is empty.</translation>
    </message>
    <message>
        <source>校正系数文件第%1行第%2个字符不是十六进制数字。</source>
        <translation>Line %1 of the coefficient file: character %2 is not a hexadecimal digit.</translation>
    </message>
    <message>
        <source>校正系数文件第%1行的十六进制数字个数为奇数，不能组成整字节。</source>
        <translation>Line %1 of the coefficient file has an odd number of hexadecimal digits, which makes no whole bytes.</translation>
    </message>
    <message>
        <source>校正系数文件第%1行有%2字节，一帧最多%3字节。</source>
        <translation>Line %1 of the coefficient file has %2 bytes; a frame carries at most %3.</translation>
    </message>
    <message>
        <source>校正系数文件超过%1行，无法发送。</source>
        <translation>The coefficient file has more than %1 lines and cannot be sent.</translation>
    </message>
    <message>
        <source>校正系数文件为空。</source>
        <translation>The coefficient file is empty.</translation>
    </message>
    <message>
        <source>无法打开校正系数文件%1：%2</source>
        <translation>Cannot open the coefficient file %1: %2</translation>
    </message>
    <message>
        <source>校正系数文件过大。</source>
        <translation>The coefficient file is too large.</translation>
    </message>
</context>
<context>
    <name>ColourExchange</name>
    <message>
        <source>三种状态下的灯板颜色必须各不相同，请重新选择！</source>
        <translation>The light board must show a different colour in each of the three states; choose again!</translation>
    </message>
</context>
<context>
    <name>ColourTemperature</name>
    <message>
        <source>色温序号</source>
        <translation>Colour temperature index</translation>
    </message>
    <message>
        <source>色温(K)</source>
        <translation>Colour temperature (K)</translation>
    </message>
    <message>
        <source>色温 %1K 不是%2K的整数倍！</source>
        <translation>The colour temperature %1K is not a multiple of %2K!</translation>
    </message>
</context>
<context>
    <name>CommandEngine</name>
    <message>
        <source>请先选择板卡地址再进行亮色度校正！</source>
        <translation>Please select a board address before brightness/chroma calibration!</translation>
    </message>
    <message>
        <source>请先选择板卡地址再检测灯板flash！</source>
        <translation>Please select a board address before checking the module flash!</translation>
    </message>
    <message>
        <source>请先连接串口设备</source>
        <translation>Please connect the serial device first</translation>
    </message>
    <message>
        <source>请重新连接系统</source>
        <translation>Please reconnect the system</translation>
    </message>
    <message>
        <source>请先连接系统</source>
        <translation>Please connect the system first</translation>
    </message>
    <message>
        <source>请先连接网络设备</source>
        <translation>Please connect the network device first</translation>
    </message>
    <message>
        <source>正在进行FPGA程序升级。。。</source>
        <translation>Upgrading FPGA program...</translation>
    </message>
    <message>
        <source>正在进行MCU程序升级。。。</source>
        <translation>Upgrading MCU program...</translation>
    </message>
    <message>
        <source>正在发送位置校正数据。。。</source>
        <translation>Sending position calibration data...</translation>
    </message>
    <message>
        <source>正在发送基本参数数据。。。</source>
        <translation>Sending basic parameter data...</translation>
    </message>
    <message>
        <source>正在发送模组参数数据。。。</source>
        <translation>Sending module parameter data...</translation>
    </message>
    <message>
        <source>正在发送板卡配置参数数据。。。</source>
        <translation>Sending board configuration data...</translation>
    </message>
    <message>
        <source>正在发送显示屏配置参数数据。。。</source>
        <translation>Sending display configuration data...</translation>
    </message>
    <message>
        <source>正在发送自定义Gamma配置数据。。。</source>
        <translation>Sending custom Gamma configuration data...</translation>
    </message>
    <message>
        <source>正在发送亮色度校正开关配置数据。。。</source>
        <translation>Sending brightness/chroma calibration switch data...</translation>
    </message>
    <message>
        <source>发送完成！</source>
        <translation>Send complete!</translation>
    </message>
    <message>
        <source>指令发送失败！
请重新连接系统。</source>
        <translation>Command failed to send!
Please reconnect the system.</translation>
    </message>
    <message>
        <source>断开连接</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <source>等待系统连接</source>
        <translation>Waiting for system connection</translation>
    </message>
    <message>
        <source>串口连接失败</source>
        <translation>Serial connection failed</translation>
    </message>
    <message>
        <source>接收数据超时,中止接收数据!</source>
        <translation>Receive timed out, receiving aborted!</translation>
    </message>
    <message>
        <source>帧校正数据应答错误！</source>
        <translation>Frame calibration data reply error!</translation>
    </message>
    <message>
        <source>
按回车键忽略ACK值继续发送下一条指令</source>
        <translation>
Press Enter to ignore the ACK value and send the next command</translation>
    </message>
    <message>
        <source>
指令编码:</source>
        <translation>
Command code:</translation>
    </message>
    <message>
        <source>顺序编号:</source>
        <translation>Sequence number:</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>校验和错误！
按确认键重新发送。</source>
        <translation>Checksum error!
Press OK to resend.</translation>
    </message>
    <message>
        <source>
是否忽略本条指令继续发送下一条指令?</source>
        <translation>
Ignore this command and send the next one?</translation>
    </message>
    <message>
        <source>
CRC错误，发送失败！</source>
        <translation>
CRC error, sending failed!</translation>
    </message>
    <message>
        <source>正在等待MCU复位，请勿进行其他操作!</source>
        <translation>Waiting for the MCU to reset, please do not perform other operations!</translation>
    </message>
    <message>
        <source>正在等待FPGA复位，请勿进行其他操作!</source>
        <translation>Waiting for the FPGA to reset, please do not perform other operations!</translation>
    </message>
    <message>
        <source>正在等待MCU复位。。。</source>
        <translation>Waiting for the MCU to reset...</translation>
    </message>
    <message>
        <source>正在等待FPGA复位。。。</source>
        <translation>Waiting for the FPGA to reset...</translation>
    </message>
    <message>
        <source>正在固化参数。。。</source>
        <translation>Solidifying parameters...</translation>
    </message>
    <message>
        <source>打开灯板Flash成功！</source>
        <translation>Module flash opened successfully!</translation>
    </message>
    <message>
        <source>关闭灯板Flash成功！</source>
        <translation>Module flash closed successfully!</translation>
    </message>
    <message>
        <source>保存灯板Flash成功！</source>
        <translation>Module flash saved successfully!</translation>
    </message>
    <message>
        <source>重新连接系统失败！</source>
        <translation>Failed to reconnect the system!</translation>
    </message>
    <message>
        <source>重新连接系统。。。</source>
        <translation>Reconnecting the system...</translation>
    </message>
    <message>
        <source>重新连接系统成功！</source>
        <translation>System reconnected successfully!</translation>
    </message>
    <message>
        <source>连接系统失败，自动重新连接。。。</source>
        <translation>Failed to connect the system, reconnecting automatically...</translation>
    </message>
    <message>
        <source>发送位置校正表，请勿进行其他操作!</source>
        <translation>Sending the position calibration table, please do not perform other operations!</translation>
    </message>
    <message>
        <source>正在硬件升级，请勿进行其他操作!</source>
        <translation>Upgrading hardware, please do not perform other operations!</translation>
    </message>
    <message>
        <source>正在固化指令，请勿进行其他操作!</source>
        <translation>Solidifying commands, please do not perform other operations!</translation>
    </message>
    <message>
        <source>正在读取矫正数据，请勿进行其他操作!</source>
        <translation>Reading calibration data, please do not perform other operations!</translation>
    </message>
    <message>
        <source>正在发送矫正数据，请勿进行其他操作!</source>
        <translation>Sending calibration data, please do not perform other operations!</translation>
    </message>
    <message>
        <source>正在接收升级完成指令，请勿进行其他操作!</source>
        <translation>Receiving the upgrade completion command, please do not perform other operations!</translation>
    </message>
    <message>
        <source>正在发送校正状态查询，请勿进行其他操作!</source>
        <translation>Querying the calibration state, please do not perform other operations!</translation>
    </message>
    <message>
        <source>正在发送校准系数固化指令，请勿进行其他操作!</source>
        <translation>Sending the calibration coefficient solidify command, please do not perform other operations!</translation>
    </message>
    <message>
        <source>正在发送指令，请勿进行其他操作!</source>
        <translation>Sending command, please do not perform other operations!</translation>
    </message>
    <message>
        <source>正在检测系统，指令将在检测结束后发送</source>
        <translation>Detecting the system: the commands go out when detection ends</translation>
    </message>
    <message>
        <source>板卡拒绝了升级开始指令，升级已中止。</source>
        <translation>The cards refused the upgrade start command; the upgrade was stopped.</translation>
    </message>
    <message>
        <source>严重错误</source>
        <translation>Critical Error</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>正在发送其他指令，请稍后再试！</source>
        <translation>Other commands are being sent; please try again later!</translation>
    </message>
    <message>
        <source>等待发送的指令已满（%1条），本次操作未发送！</source>
        <translation>%1 lists are already waiting to be sent; this operation was not sent!</translation>
    </message>
    <message>
        <source>将在当前指令发送完成后发送</source>
        <translation>Will be sent when the commands being sent now are done</translation>
    </message>
    <message>
        <source>指令%1</source>
        <translation>Command %1</translation>
    </message>
    <message>
        <source>前面的指令发送失败，未发送：%1</source>
        <translation>Not sent, an earlier command failed: %1</translation>
    </message>
    <message>
        <source>前面的指令发送失败，以下操作未执行：
%1</source>
        <translation>An earlier command failed; these operations did not run:
%1</translation>
    </message>
</context>
<context>
    <name>CommandViewPage</name>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
</context>
<context>
    <name>ComplexScreen</name>
    <message>
        <source>BNC口</source>
        <translation>BNC port</translation>
    </message>
    <message>
        <source>复杂显示屏连接配置接收卡编号不连续！</source>
        <translation>The receiving card numbers of the complex screen connection are not consecutive!</translation>
    </message>
    <message>
        <source>该接收卡已存在！

</source>
        <translation>This receiving card already exists!

</translation>
    </message>
</context>
<context>
    <name>ConnectionFile</name>
    <message>
        <source>连接配置文件中 %1 的值“%2”不是数字！</source>
        <translation>In the connection file the value "%2" of %1 is not a number!</translation>
    </message>
    <message>
        <source>连接配置文件缺少 %1！</source>
        <translation>The connection file lacks %1!</translation>
    </message>
    <message>
        <source>连接配置文件中 %1 与 %2 的个数不同！</source>
        <translation>In the connection file %1 and %2 have different numbers of entries!</translation>
    </message>
    <message>
        <source>连接配置文件中 %1 的第%2个单元格（%3, %4）不在屏体范围内！</source>
        <translation>In the connection file cell %2 of %1 (%3, %4) lies outside the screen!</translation>
    </message>
    <message>
        <source>无法读取文件%1</source>
        <translation>Cannot read the file %1</translation>
    </message>
    <message>
        <source>无法写入文件%1</source>
        <translation>Cannot write the file %1</translation>
    </message>
    <message>
        <source>显示屏连接配置文件(*.ini)</source>
        <translation>Screen connection files (*.ini)</translation>
    </message>
    <message>
        <source>：</source>
        <translation>: </translation>
    </message>
</context>
<context>
    <name>ConnectionGrid</name>
    <message>
        <source>选择箱体的数量不可超过实际连接的箱体数量</source>
        <translation>The number of selected cabinets cannot exceed the number of connected cabinets</translation>
    </message>
    <message>
        <source>该单元格已被选中，请先撤销！</source>
        <translation>This cell is already selected; take it back first!</translation>
    </message>
    <message>
        <source>板卡%1的位置或编号无法在连接表格中表示！</source>
        <translation>The position or number of card %1 cannot be shown in the connection table!</translation>
    </message>
    <message>
        <source>修改起始编号</source>
        <translation>Modify start number</translation>
    </message>
    <message>
        <source>清除当前端口</source>
        <translation>Clear current port</translation>
    </message>
</context>
<context>
    <name>ConnectionState</name>
    <message>
        <source>正在连接。。。</source>
        <translation>Connecting...</translation>
    </message>
    <message>
        <source> 等待连接 </source>
        <translation> Waiting for connection </translation>
    </message>
    <message>
        <source> 系统已连接 </source>
        <translation> System connected </translation>
    </message>
    <message>
        <source>串口连接失败</source>
        <translation>Serial connection failed</translation>
    </message>
    <message>
        <source>断开连接</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <source>等待系统连接</source>
        <translation>Waiting for system connection</translation>
    </message>
    <message>
        <source>系统初始化</source>
        <translation>System initialising</translation>
    </message>
    <message>
        <source>网络未连接</source>
        <translation>Network not connected</translation>
    </message>
    <message>
        <source>串口未连接</source>
        <translation>Serial port not connected</translation>
    </message>
</context>
<context>
    <name>CorrectionChecks</name>
    <message>
        <source>请配置箱体类型！</source>
        <translation>Please configure the cabinet type!</translation>
    </message>
    <message>
        <source>请配置箱体描述！</source>
        <translation>Please configure the cabinet description!</translation>
    </message>
    <message>
        <source>像素列数不可小于100，请重新配置！</source>
        <translation>Pixel columns cannot be less than 100, please configure again!</translation>
    </message>
    <message>
        <source>像素行数不可小于100，请重新配置！</source>
        <translation>Pixel rows cannot be less than 100, please configure again!</translation>
    </message>
    <message>
        <source>请先选择亮色度校正文件！</source>
        <translation>Please choose the brightness/chroma calibration file first!</translation>
    </message>
</context>
<context>
    <name>CplxScrnRecvCardSet</name>
    <message>
        <source>添加接收卡</source>
        <translation>Add receiving card</translation>
    </message>
    <message>
        <source>发送卡编号：</source>
        <translation>Sending card:</translation>
    </message>
    <message>
        <source>网口编号：</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>接收卡编号：</source>
        <translation>Receiving card:</translation>
    </message>
    <message>
        <source>起始X坐标：</source>
        <translation>Start X:</translation>
    </message>
    <message>
        <source>起始Y坐标：</source>
        <translation>Start Y:</translation>
    </message>
    <message>
        <source>宽度：</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>高度：</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>编辑接收卡</source>
        <translation>Edit receiving card</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>请填写%1！</source>
        <translation>Please fill in %1!</translation>
    </message>
    <message>
        <source>%1“%2”不是整数！</source>
        <translation>%1 "%2" is not a whole number!</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
</context>
<context>
    <name>DataPackageManage</name>
    <message>
        <source>选择数据包文件夹</source>
        <translation>Choose the package folder</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>文件夹：</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>数据包：</source>
        <translation>Packages:</translation>
    </message>
    <message>
        <source>组件</source>
        <translation>Component</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>State</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>新建数据包</source>
        <translation>New package</translation>
    </message>
    <message>
        <source>保存数据包</source>
        <translation>Save package</translation>
    </message>
    <message>
        <source>文件夹不存在：%1</source>
        <translation>The folder does not exist: %1</translation>
    </message>
    <message>
        <source>此文件夹中没有数据包。</source>
        <translation>This folder holds no package.</translation>
    </message>
    <message>
        <source>文件不存在</source>
        <translation>File missing</translation>
    </message>
    <message>
        <source>可用（%1条指令）</source>
        <translation>Usable (%1 frames)</translation>
    </message>
    <message>
        <source>无法载入：%1</source>
        <translation>Does not load: %1</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>数据包文件(*.ini)</source>
        <translation>Package file (*.ini)</translation>
    </message>
    <message>
        <source>数据包已保存：%1</source>
        <translation>Package saved: %1</translation>
    </message>
    <message>
        <source>参数配置文件发送完成！</source>
        <translation>The parameter configuration file has been sent!</translation>
    </message>
    <message>
        <source>参数配置文件发送失败：%1</source>
        <translation>Sending the parameter configuration file failed: %1</translation>
    </message>
</context>
<context>
    <name>DemoSimulator</name>
    <message>
        <source>找不到模拟器程序：%1</source>
        <translation>Simulator program not found: %1</translation>
    </message>
    <message>
        <source>模拟器意外退出（退出码 %1）</source>
        <translation>The simulator exited unexpectedly (exit code %1)</translation>
    </message>
</context>
<context>
    <name>DeveloperOptionsPage</name>
    <message>
        <source>读板卡数量</source>
        <translation>Read board count</translation>
    </message>
    <message>
        <source>板卡数量：%1</source>
        <translation>Board count: %1</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>DisplayAdjust</name>
    <message>
        <source>亮度调节</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>亮度：</source>
        <translation>Brightness:</translation>
    </message>
    <message>
        <source>Gamma调节</source>
        <translation>Gamma adjustment</translation>
    </message>
    <message>
        <source>固定Gamma</source>
        <translation>Fixed gamma</translation>
    </message>
    <message>
        <source>自定义Gamma</source>
        <translation>Custom gamma</translation>
    </message>
    <message>
        <source>模式A</source>
        <translation>Mode A</translation>
    </message>
    <message>
        <source>模式B</source>
        <translation>Mode B</translation>
    </message>
    <message>
        <source>自定义Gamma表</source>
        <translation>Custom gamma table</translation>
    </message>
    <message>
        <source>色温调节</source>
        <translation>Colour temperature</translation>
    </message>
    <message>
        <source>高级设置</source>
        <translation>Advanced setting</translation>
    </message>
    <message>
        <source>色温：</source>
        <translation>Colour temperature:</translation>
    </message>
    <message>
        <source>红色亮度：</source>
        <translation>Red brightness:</translation>
    </message>
    <message>
        <source>绿色亮度：</source>
        <translation>Green brightness:</translation>
    </message>
    <message>
        <source>蓝色亮度：</source>
        <translation>Blue brightness:</translation>
    </message>
    <message>
        <source>VR亮度：</source>
        <translation>VR brightness:</translation>
    </message>
    <message>
        <source>通道亮度同步</source>
        <translation>Sync channel brightness</translation>
    </message>
    <message>
        <source>VR通道亮度使能</source>
        <translation>Enable VR channel brightness</translation>
    </message>
    <message>
        <source>红色电流增益：</source>
        <translation>Red current gain:</translation>
    </message>
    <message>
        <source>绿色电流增益：</source>
        <translation>Green current gain:</translation>
    </message>
    <message>
        <source>蓝色电流增益：</source>
        <translation>Blue current gain:</translation>
    </message>
    <message>
        <source>电流增益同步</source>
        <translation>Sync current gains</translation>
    </message>
    <message>
        <source>电流增益调节使能</source>
        <translation>Enable current gain adjustment</translation>
    </message>
    <message>
        <source>亮度自动测试</source>
        <translation>Automatic brightness test</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>步长：</source>
        <translation>Step:</translation>
    </message>
    <message>
        <source>间隔：</source>
        <translation>Interval:</translation>
    </message>
    <message>
        <source>保存到硬件</source>
        <translation>Save to hardware</translation>
    </message>
    <message>
        <source>从硬件读取</source>
        <translation>Read from hardware</translation>
    </message>
    <message>
        <source>保存到文件</source>
        <translation>Save to file</translation>
    </message>
    <message>
        <source>从文件载入</source>
        <translation>Load from file</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>普通设置</source>
        <translation>Normal setting</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
</context>
<context>
    <name>DisplayAdjustDialog</name>
    <message>
        <source>没有可配置的显示屏，请先配置显示屏！</source>
        <translation>There is no display screen to configure, please configure the display screen first!</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>显示屏%1</source>
        <translation>Screen %1</translation>
    </message>
</context>
<context>
    <name>DisplayAdjustFile</name>
    <message>
        <source>%1～%2 中 %3 的整数倍</source>
        <translation>a multiple of %3 within %1 to %2</translation>
    </message>
    <message>
        <source>%1 项</source>
        <translation>%1 entries</translation>
    </message>
    <message>
        <source>256、1024 或 4096 项</source>
        <translation>256, 1024 or 4096 entries</translation>
    </message>
    <message>
        <source>显示屏调节文件中 %1 的值“%2”不是整数！</source>
        <translation>In the display adjustment file the value "%2" of %1 is not a whole number!</translation>
    </message>
    <message>
        <source>显示屏调节文件缺少 %1！</source>
        <translation>The display adjustment file lacks %1!</translation>
    </message>
    <message>
        <source>显示屏调节文件中 CfgType/CfgType 的值“%1”不是 DisplayAdjust！</source>
        <translation>In the display adjustment file CfgType/CfgType is "%1", not DisplayAdjust!</translation>
    </message>
    <message>
        <source>显示屏调节文件中 %1 的值“%2”超出范围（%3）！</source>
        <translation>In the display adjustment file the value "%2" of %1 is out of range (%3)!</translation>
    </message>
    <message>
        <source>显示屏调节文件中 %1 的值“%2”含有无效字符！</source>
        <translation>In the display adjustment file the value "%2" of %1 holds invalid characters!</translation>
    </message>
    <message>
        <source>显示屏配置文件(*.ini)</source>
        <translation>Display configuration file (*.ini)</translation>
    </message>
    <message>
        <source>显示屏调节配置文件(*.ini)</source>
        <translation>Display adjustment configuration file (*.ini)</translation>
    </message>
    <message>
        <source>%1～%2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>：</source>
        <translation>: </translation>
    </message>
</context>
<context>
    <name>DisplayAdjustFrames</name>
    <message>
        <source>R通道亮度</source>
        <translation>R channel brightness</translation>
    </message>
    <message>
        <source>G通道亮度</source>
        <translation>G channel brightness</translation>
    </message>
    <message>
        <source>B通道亮度</source>
        <translation>B channel brightness</translation>
    </message>
    <message>
        <source>VR通道亮度</source>
        <translation>VR channel brightness</translation>
    </message>
    <message>
        <source>R通道电流增益</source>
        <translation>R channel current gain</translation>
    </message>
    <message>
        <source>G通道电流增益</source>
        <translation>G channel current gain</translation>
    </message>
    <message>
        <source>B通道电流增益</source>
        <translation>B channel current gain</translation>
    </message>
    <message>
        <source>亮度</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>Gamma模式</source>
        <translation>Gamma mode</translation>
    </message>
    <message>
        <source>VR通道没有电流增益！</source>
        <translation>The VR channel has no current gain!</translation>
    </message>
</context>
<context>
    <name>DriverIc</name>
    <message>
        <source>电流增益</source>
        <translation>Current gain</translation>
    </message>
    <message>
        <source>Reg1第15位</source>
        <translation>Reg1 bit 15</translation>
    </message>
    <message>
        <source>低灰横条纹消除</source>
        <translation>Low-gray horizontal stripe elimination</translation>
    </message>
    <message>
        <source>低灰均匀性改善</source>
        <translation>Low-gray uniformity improvement</translation>
    </message>
    <message>
        <source>配置页参数</source>
        <translation>From the configuration page</translation>
    </message>
    <message>
        <source>下消影增强1</source>
        <translation>Low ghost elimination enhancement 1</translation>
    </message>
    <message>
        <source>慢速开启</source>
        <translation>Low-speed start</translation>
    </message>
    <message>
        <source>下消影等级</source>
        <translation>Low ghost elimination level</translation>
    </message>
    <message>
        <source>去除坏点</source>
        <translation>Remove dead pixels</translation>
    </message>
    <message>
        <source>倍刷新</source>
        <translation>Double refresh</translation>
    </message>
    <message>
        <source>十字消除等级</source>
        <translation>Cross elimination level</translation>
    </message>
    <message>
        <source>首扫消除(副)</source>
        <translation>First-scan elimination (sub)</translation>
    </message>
    <message>
        <source>低灰补偿2</source>
        <translation>Low-gray compensation 2</translation>
    </message>
    <message>
        <source>首扫消除(主)</source>
        <translation>First-scan elimination (main)</translation>
    </message>
    <message>
        <source>低灰补偿1</source>
        <translation>Low-gray compensation 1</translation>
    </message>
    <message>
        <source>下消影增强2</source>
        <translation>Low ghost elimination enhancement 2</translation>
    </message>
    <message>
        <source>首扫消除</source>
        <translation>First-scan elimination</translation>
    </message>
    <message>
        <source>固定电流增益</source>
        <translation>Fixed current gain</translation>
    </message>
    <message>
        <source>粗调电流增益</source>
        <translation>Rough current gain</translation>
    </message>
    <message>
        <source>低灰补偿使能</source>
        <translation>Low-gray compensation enable</translation>
    </message>
    <message>
        <source>均匀性使能</source>
        <translation>Uniformity enable</translation>
    </message>
    <message>
        <source>节能模式</source>
        <translation>Power-save mode</translation>
    </message>
    <message>
        <source>全局低灰补偿1</source>
        <translation>Global low-gray compensation 1</translation>
    </message>
    <message>
        <source>全局低灰补偿2</source>
        <translation>Global low-gray compensation 2</translation>
    </message>
    <message>
        <source>消影等级</source>
        <translation>De-ghost level</translation>
    </message>
    <message>
        <source>下消影增强</source>
        <translation>Under-line de-ghost enhancement</translation>
    </message>
    <message>
        <source>LED开路电压检测</source>
        <translation>LED open-circuit voltage detection</translation>
    </message>
    <message>
        <source>首扫暗1</source>
        <translation>First-scan dim 1</translation>
    </message>
    <message>
        <source>首扫暗2</source>
        <translation>First-scan dim 2</translation>
    </message>
    <message>
        <source>低灰横暗线补偿</source>
        <translation>Low-gray horizontal dim-line compensation</translation>
    </message>
    <message>
        <source>微调</source>
        <translation>Fine adjust</translation>
    </message>
    <message>
        <source>拐点电压</source>
        <translation>Inflection-point voltage</translation>
    </message>
    <message>
        <source>消隐电平</source>
        <translation>Dead level</translation>
    </message>
    <message>
        <source>消隐时间</source>
        <translation>Dead time</translation>
    </message>
    <message>
        <source>低灰平衡</source>
        <translation>Low-gray balance</translation>
    </message>
    <message>
        <source>低灰偏色补偿</source>
        <translation>Low-gray colour-cast compensation</translation>
    </message>
    <message>
        <source>耦合调节增强模式</source>
        <translation>Coupling adjust enhance mode</translation>
    </message>
    <message>
        <source>首扫暗补偿</source>
        <translation>First-scan dark compensation</translation>
    </message>
    <message>
        <source>首扫暗补偿时间</source>
        <translation>First-scan dark compensation time</translation>
    </message>
    <message>
        <source>耦合优化1</source>
        <translation>Coupling optimisation 1</translation>
    </message>
    <message>
        <source>耦合优化1使能</source>
        <translation>Coupling optimisation 1 enable</translation>
    </message>
    <message>
        <source>耦合优化2</source>
        <translation>Coupling optimisation 2</translation>
    </message>
    <message>
        <source>耦合优化2使能</source>
        <translation>Coupling optimisation 2 enable</translation>
    </message>
</context>
<context>
    <name>DriverIcDialog</name>
    <message>
        <source>%1扩展属性</source>
        <translation>%1 extended attributes</translation>
    </message>
    <message>
        <source>红</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>绿</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>蓝</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>同步调节</source>
        <translation>Sync</translation>
    </message>
    <message>
        <source>参数</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>寄存器</source>
        <translation>Registers</translation>
    </message>
    <message>
        <source>初始化</source>
        <translation>Initialise</translation>
    </message>
    <message>
        <source>去除坏点</source>
        <translation>Remove dead pixels</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>普通模式</source>
        <translation>Normal mode</translation>
    </message>
    <message>
        <source>高级模式</source>
        <translation>Advanced mode</translation>
    </message>
</context>
<context>
    <name>FPGAUpgradeDlg</name>
    <message>
        <source>FPGA程序升级</source>
        <translation>FPGA upgrade</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>升级文件已更新，
是否继续升级？</source>
        <translation>The upgrade file has been updated,
continue the upgrade?</translation>
    </message>
</context>
<context>
    <name>FactoryFileType</name>
    <message>
        <source>板卡配置文件</source>
        <translation>Board card configuration file</translation>
    </message>
    <message>
        <source>自定义Gamma配置文件</source>
        <translation>Custom gamma configuration file</translation>
    </message>
    <message>
        <source>位置校正配置文件</source>
        <translation>Position correction configuration file</translation>
    </message>
    <message>
        <source>基本参数配置文件</source>
        <translation>Basic parameter configuration file</translation>
    </message>
    <message>
        <source>模组参数配置文件</source>
        <translation>Module parameter configuration file</translation>
    </message>
    <message>
        <source>显示屏配置文件</source>
        <translation>Display configuration file</translation>
    </message>
    <message>
        <source>亮色度校正配置文件</source>
        <translation>Brightness/chroma correction configuration file</translation>
    </message>
    <message>
        <source>全局配置文件</source>
        <translation>Global configuration file</translation>
    </message>
    <message>
        <source>配置文件(*.bin *.rbf *.ini *.rcfg *.gamdat)</source>
        <translation>Configuration files (*.bin *.rbf *.ini *.rcfg *.gamdat)</translation>
    </message>
    <message>
        <source>配置文件类型错误！</source>
        <translation>Wrong configuration file type!</translation>
    </message>
    <message>
        <source>请先选择参数配置文件！</source>
        <translation>Please choose a parameter configuration file first!</translation>
    </message>
</context>
<context>
    <name>FactoryTab</name>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>加载</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>配置文件：</source>
        <translation>Configuration file:</translation>
    </message>
    <message>
        <source>文件类型：</source>
        <translation>File type:</translation>
    </message>
    <message>
        <source>请先重新连接系统获取板卡数量再进行程序升级!</source>
        <translation>Please reconnect the system to obtain the board count before upgrading!</translation>
    </message>
    <message>
        <source>拷贝文件失败！</source>
        <translation>Failed to copy the file!</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>选择配置文件</source>
        <translation>Select configuration file</translation>
    </message>
    <message>
        <source>此版本暂不支持从这里发送%1，请使用对应的页面发送。</source>
        <translation>This version cannot send %1 from here yet, please use the corresponding page.</translation>
    </message>
    <message>
        <source>正在发送板卡配置数据。。。</source>
        <translation>Sending board configuration data...</translation>
    </message>
    <message>
        <source>参数配置文件发送完成！</source>
        <translation>The parameter configuration file has been sent!</translation>
    </message>
    <message>
        <source>参数配置文件发送失败：%1</source>
        <translation>Sending the parameter configuration file failed: %1</translation>
    </message>
</context>
<context>
    <name>FirmwareFile</name>
    <message>
        <source>升级文件打开失败，请重试！</source>
        <translation>Failed to open the upgrade file, please try again!</translation>
    </message>
    <message>
        <source>当前选择的硬件升级程序文件未读出有效数据！</source>
        <translation>No valid data could be read from the selected upgrade file!</translation>
    </message>
    <message>
        <source>升级文件过大，无法升级！
文件大小不能超过4GB（升级开始指令的32位文件大小），且一次升级的数据不能超过256MB。</source>
        <translation>The upgrade file is too large to upgrade!
The file must not exceed 4GB (the 32-bit file size of the upgrade start command), and one upgrade must not exceed 256MB of data.</translation>
    </message>
</context>
<context>
    <name>GammaAdjust</name>
    <message>
        <source>加载</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>自定义Gamma</source>
        <translation>Custom gamma</translation>
    </message>
    <message>
        <source>区间曲线</source>
        <translation>Curve between limits</translation>
    </message>
    <message>
        <source>线性下限曲线</source>
        <translation>Curve with linear floor</translation>
    </message>
    <message>
        <source>幂函数曲线</source>
        <translation>Power curve</translation>
    </message>
    <message>
        <source>模式1</source>
        <translation>Mode 1</translation>
    </message>
    <message>
        <source>模式2</source>
        <translation>Mode 2</translation>
    </message>
    <message>
        <source>8bit</source>
        <translation>8 bit</translation>
    </message>
    <message>
        <source>10bit</source>
        <translation>10 bit</translation>
    </message>
    <message>
        <source>12bit</source>
        <translation>12 bit</translation>
    </message>
    <message>
        <source>Gamma值(×0.1)</source>
        <translation>Gamma value (×0.1)</translation>
    </message>
    <message>
        <source>输入位数</source>
        <translation>Input bits</translation>
    </message>
    <message>
        <source>HDR</source>
        <translation>HDR</translation>
    </message>
    <message>
        <source>BBC</source>
        <translation>BBC</translation>
    </message>
    <message>
        <source>Dolby Vision</source>
        <translation>Dolby Vision</translation>
    </message>
    <message>
        <source>显示器亮度</source>
        <translation>Display luminance</translation>
    </message>
    <message>
        <source>环境亮度</source>
        <translation>Ambient luminance</translation>
    </message>
    <message>
        <source>生成HDR Gamma表</source>
        <translation>Generate HDR gamma table</translation>
    </message>
    <message>
        <source>Gamma类型</source>
        <translation>Gamma type</translation>
    </message>
    <message>
        <source>通用Gamma</source>
        <translation>Common gamma</translation>
    </message>
    <message>
        <source>Chipone Gamma</source>
        <translation>Chipone gamma</translation>
    </message>
    <message>
        <source>生成Chipone Gamma表</source>
        <translation>Generate Chipone gamma table</translation>
    </message>
    <message>
        <source>灰度位数</source>
        <translation>Gray depth</translation>
    </message>
    <message>
        <source>灰度测试</source>
        <translation>Gray test</translation>
    </message>
    <message>
        <source>打开灰度调节</source>
        <translation>Open gray adjustment</translation>
    </message>
    <message>
        <source>10bit灰度测试</source>
        <translation>10-bit gray test</translation>
    </message>
    <message>
        <source>16bit灰度测试</source>
        <translation>16-bit gray test</translation>
    </message>
    <message>
        <source>白</source>
        <translation>White</translation>
    </message>
    <message>
        <source>红</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>绿</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>蓝</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Gamma表</source>
        <translation>Gamma table</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>正在加载数值，请稍后再发送</source>
        <translation>Loading values, please send again in a moment</translation>
    </message>
    <message>
        <source>请先重新连接系统获取板卡数量再发送Gamma表</source>
        <translation>Reconnect the system to get the card count before sending the gamma table</translation>
    </message>
    <message>
        <source>Gamma表中的“%1”不是整数</source>
        <translation>"%1" in the gamma table is not a whole number</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>关闭灰度调节</source>
        <translation>Close gray adjustment</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Gamma值</source>
        <translation>Gamma value</translation>
    </message>
    <message>
        <source>Gamma表第%1行的值“%2”不是0~65535的整数，已恢复原值。</source>
        <translation>The value "%2" in row %1 of the gamma table is not a whole number from 0 to 65535; the previous value is back.</translation>
    </message>
    <message>
        <source>读回的Gamma表%1含无效数据“%2”</source>
        <translation>The gamma table %1 read back holds invalid data "%2"</translation>
    </message>
</context>
<context>
    <name>GammaChart</name>
    <message>
        <source>输入灰度</source>
        <translation>Input gray level</translation>
    </message>
    <message>
        <source>输出值</source>
        <translation>Output value</translation>
    </message>
    <message>
        <source>幂函数 Gamma %1</source>
        <translation>Power law, gamma %1</translation>
    </message>
    <message>
        <source>HDR曲线</source>
        <translation>HDR curve</translation>
    </message>
    <message>
        <source>红色Gamma表</source>
        <translation>Red gamma table</translation>
    </message>
    <message>
        <source>绿色Gamma表</source>
        <translation>Green gamma table</translation>
    </message>
    <message>
        <source>蓝色Gamma表</source>
        <translation>Blue gamma table</translation>
    </message>
    <message>
        <source>Gamma表</source>
        <translation>Gamma table</translation>
    </message>
    <message>
        <source>无法写入文件%1：%2</source>
        <translation>Cannot write the file %1: %2</translation>
    </message>
    <message>
        <source>图片编码失败</source>
        <translation>The picture could not be encoded</translation>
    </message>
    <message>
        <source>图片尺寸%1x%2超出范围（1~%3），请重新设置！</source>
        <translation>The picture size %1x%2 is out of range (1 to %3), please set it again!</translation>
    </message>
</context>
<context>
    <name>GammaFile</name>
    <message>
        <source>Gamma表文件中 %1 的值“%2”不是数字！</source>
        <translation>In the gamma table file the value "%2" of %1 is not a number!</translation>
    </message>
    <message>
        <source>Gamma表文件中 %1 的值“%2”含有无效字符！</source>
        <translation>In the gamma table file the value "%2" of %1 holds invalid characters!</translation>
    </message>
    <message>
        <source>Gamma表文件缺少 %1！</source>
        <translation>The gamma table file lacks %1!</translation>
    </message>
    <message>
        <source>Gamma表文件中 CfgType/CfgType 的值“%1”不是 CustomGamma！</source>
        <translation>In the gamma table file CfgType/CfgType is "%1", not CustomGamma!</translation>
    </message>
    <message>
        <source>Gamma表文件中 %1 有 %2 项，应为 256、1024 或 4096 项！</source>
        <translation>In the gamma table file %1 has %2 entries; it must have 256, 1024 or 4096!</translation>
    </message>
    <message>
        <source>Gamma表文件中 %1 的第%2项 %3 超出范围（0～65535）！</source>
        <translation>In the gamma table file entry %2 of %1 (%3) is out of range (0 to 65535)!</translation>
    </message>
    <message>
        <source>Gamma表文件中 RedGammaList、GreenGammaList、BlueGammaList 须同时给出且项数相同！</source>
        <translation>In the gamma table file RedGammaList, GreenGammaList and BlueGammaList must be given together with equal lengths!</translation>
    </message>
    <message>
        <source>无法写入文件%1</source>
        <translation>Cannot write the file %1</translation>
    </message>
    <message>
        <source>Gamma表配置文件(*.gamdat)</source>
        <translation>Gamma table configuration file (*.gamdat)</translation>
    </message>
    <message>
        <source>：</source>
        <translation>: </translation>
    </message>
</context>
<context>
    <name>GammaLimits</name>
    <message>
        <source>%1 %2 超出范围（%3～%4）！</source>
        <translation>%1 %2 is out of range (%3 to %4)!</translation>
    </message>
    <message>
        <source>Gamma表第%1项 %2 超出范围（0～65535）！</source>
        <translation>Gamma table entry %1 (%2) is out of range (0 to 65535)!</translation>
    </message>
    <message>
        <source>Gamma表第%1项 %2 补偿左移%3位后超出16位（最大可为 %4）！</source>
        <translation>Gamma table entry %1 (%2) does not fit 16 bits after the compensation shift of %3 bits (at most %4)!</translation>
    </message>
    <message>
        <source>Xmin %1 必须小于 Xmax %2！</source>
        <translation>Xmin %1 must be below Xmax %2!</translation>
    </message>
    <message>
        <source>Ymin %1 不能大于 Ymax %2！</source>
        <translation>Ymin %1 must not be above Ymax %2!</translation>
    </message>
    <message>
        <source>Gamma表有 %1 项，应为 256、1024 或 4096 项！</source>
        <translation>The gamma table has %1 entries; it must have 256, 1024 or 4096!</translation>
    </message>
    <message>
        <source>Gamma值</source>
        <translation>Gamma value</translation>
    </message>
    <message>
        <source>曲线模式</source>
        <translation>Curve mode</translation>
    </message>
    <message>
        <source>画面质量</source>
        <translation>Picture quality</translation>
    </message>
    <message>
        <source>固定Gamma模式</source>
        <translation>Fixed gamma mode</translation>
    </message>
</context>
<context>
    <name>GrayCorrectionDialog</name>
    <message>
        <source>灰度校正</source>
        <translation>Gray calibration</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>灰阶数据范围：</source>
        <translation>Gray level range:</translation>
    </message>
    <message>
        <source>红色</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>蓝色</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>白色</source>
        <translation>White</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Restore default</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>导出数据</source>
        <translation>Export data</translation>
    </message>
    <message>
        <source>采集进度</source>
        <translation>Collection progress</translation>
    </message>
    <message>
        <source>工作日志与提示：</source>
        <translation>Work log and hints:</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>测量记录保存在%1</source>
        <translation>The measurements are recorded in %1</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>请选择CS2000所在的串口！</source>
        <translation>Please choose the serial port of the CS2000!</translation>
    </message>
    <message>
        <source>灰阶数据范围的下限大于上限，请重新设置！</source>
        <translation>The lower end of the gray level range is above the upper end, please set it again!</translation>
    </message>
</context>
<context>
    <name>GrayLoop</name>
    <message>
        <source>失败</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>先连接CS2000再开始采集数据！</source>
        <translation>Please connect the CS2000 before capturing data!</translation>
    </message>
    <message>
        <source>开始测试......</source>
        <translation>Start test...</translation>
    </message>
    <message>
        <source>测试结束！</source>
        <translation>Test finished!</translation>
    </message>
    <message>
        <source>所有颜色灰度测试已完成！</source>
        <translation>Gray tests of all the colours have been finished!</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>正在发送其他指令，请稍后再试！</source>
        <translation>Other commands are being sent; please try again later!</translation>
    </message>
</context>
<context>
    <name>GrayMeasureChart</name>
    <message>
        <source>白色</source>
        <translation>White</translation>
    </message>
    <message>
        <source>红色</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>蓝色</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>灰度值</source>
        <translation>Gray level</translation>
    </message>
    <message>
        <source>亮度 (cd/m²)</source>
        <translation>Luminance (cd/m²)</translation>
    </message>
</context>
<context>
    <name>GrayRecord</name>
    <message>
        <source> 灰度类型:</source>
        <translation> Gray type:</translation>
    </message>
    <message>
        <source>  灰度值:</source>
        <translation>  Gray value:</translation>
    </message>
    <message>
        <source>  测试结果：</source>
        <translation>  Test result: </translation>
    </message>
</context>
<context>
    <name>GrayTestFrames</name>
    <message>
        <source>灰度值</source>
        <translation>Gray level</translation>
    </message>
</context>
<context>
    <name>HardwareInfoPage</name>
    <message>
        <source>读取硬件信息</source>
        <translation>Read hardware information</translation>
    </message>
    <message>
        <source>MCU程序升级</source>
        <translation>MCU upgrade</translation>
    </message>
    <message>
        <source>FPGA程序升级</source>
        <translation>FPGA upgrade</translation>
    </message>
    <message>
        <source>板卡</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>FPGA版本</source>
        <translation>FPGA version</translation>
    </message>
    <message>
        <source>MCU版本</source>
        <translation>MCU version</translation>
    </message>
    <message>
        <source>版本对比</source>
        <translation>Comparison</translation>
    </message>
    <message>
        <source>板卡%1</source>
        <translation>Board %1</translation>
    </message>
    <message>
        <source>与其他板卡不同</source>
        <translation>Differs from the other boards</translation>
    </message>
</context>
<context>
    <name>HdrCurves</name>
    <message>
        <source>%1 %2 超出范围（0～%3）！</source>
        <translation>%1 %2 is out of range (0 to %3)!</translation>
    </message>
    <message>
        <source>显示器亮度值和环境亮度值不能为空，请重新输入！</source>
        <translation>The display luminance and the ambient luminance must not be empty, please enter them again!</translation>
    </message>
    <message>
        <source>显示器亮度值和环境亮度值不可为0，请重新输入！</source>
        <translation>The display luminance and the ambient luminance must not be 0, please enter them again!</translation>
    </message>
    <message>
        <source>显示器亮度</source>
        <translation>Display luminance</translation>
    </message>
    <message>
        <source>环境亮度</source>
        <translation>Ambient luminance</translation>
    </message>
    <message>
        <source>HDR Gamma表只有10位和12位两种！</source>
        <translation>HDR gamma tables are 10-bit or 12-bit only!</translation>
    </message>
</context>
<context>
    <name>ICND2065AdvancedMode</name>
    <message>
        <source>ICND2065寄存器组</source>
        <translation>ICND2065 register groups</translation>
    </message>
    <message>
        <source>红</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>绿</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>蓝</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>组%1</source>
        <translation>Group %1</translation>
    </message>
    <message>
        <source>%1 (电流增益 %2mA)</source>
        <translation>%1 (current gain %2 mA)</translation>
    </message>
    <message>
        <source>每色寄存器组数：%1</source>
        <translation>Register groups per colour: %1</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ICND2065Dialog</name>
    <message>
        <source>寄存器组</source>
        <translation>Register groups</translation>
    </message>
    <message>
        <source>发送Gamma表</source>
        <translation>Send gamma table</translation>
    </message>
    <message>
        <source>Gamma×10</source>
        <translation>Gamma×10</translation>
    </message>
    <message>
        <source>寄存器值慢速开启红色通道错误！</source>
        <translation>Register value error: low-speed start on the red channel!</translation>
    </message>
    <message>
        <source>寄存器值慢速开启绿色通道错误！</source>
        <translation>Register value error: low-speed start on the green channel!</translation>
    </message>
    <message>
        <source>寄存器值慢速开启蓝色通道错误！</source>
        <translation>Register value error: low-speed start on the blue channel!</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>开启去除坏点成功！</source>
        <translation>Dead-pixel removal enabled!</translation>
    </message>
    <message>
        <source>禁用去除坏点成功！</source>
        <translation>Dead-pixel removal disabled!</translation>
    </message>
    <message>
        <source>去除坏点成功！</source>
        <translation>Dead pixels removed!</translation>
    </message>
</context>
<context>
    <name>ISetWizard1</name>
    <message>
        <source>智能设置向导1</source>
        <translation>Smart setting wizard 1</translation>
    </message>
    <message>
        <source>模块信息</source>
        <translation>Module information</translation>
    </message>
    <message>
        <source>模块芯片：</source>
        <translation>Module chip:</translation>
    </message>
    <message>
        <source>数据类型：</source>
        <translation>Data type:</translation>
    </message>
    <message>
        <source>O E 极性：</source>
        <translation>OE polarity:</translation>
    </message>
    <message>
        <source>灯板类型：</source>
        <translation>Board type:</translation>
    </message>
    <message>
        <source>一组数据单色驱动芯片数：</source>
        <translation>Single-colour driver chips per data group:</translation>
    </message>
    <message>
        <source>点数(虚拟屏按实点设置) ：</source>
        <translation>Points (set a virtual screen by its real points):</translation>
    </message>
    <message>
        <source>行译码方式：</source>
        <translation>Row decoding:</translation>
    </message>
    <message>
        <source>扫描方式：</source>
        <translation>Scan type:</translation>
    </message>
    <message>
        <source>接收卡带载模块</source>
        <translation>Modules on the receiving card</translation>
    </message>
    <message>
        <source>行数：</source>
        <translation>Rows:</translation>
    </message>
    <message>
        <source>列数：</source>
        <translation>Columns:</translation>
    </message>
    <message>
        <source>模块级联方向（从显示屏正面看）</source>
        <translation>Module cascade direction (seen from the front of the screen)</translation>
    </message>
    <message>
        <source>接收卡工作模式</source>
        <translation>Receiving-card work mode</translation>
    </message>
    <message>
        <source>Hub模式：</source>
        <translation>Hub mode:</translation>
    </message>
    <message>
        <source>余晖控制信号极性：</source>
        <translation>Afterglow control signal polarity:</translation>
    </message>
</context>
<context>
    <name>ISetWizard2</name>
    <message>
        <source>智能设置向导2</source>
        <translation>Smart setting wizard 2</translation>
    </message>
    <message>
        <source>观察当前显示模块，其显示为：</source>
        <translation>Observe the module; it shows:</translation>
    </message>
</context>
<context>
    <name>ISetWizard3</name>
    <message>
        <source>智能设置向导3</source>
        <translation>Smart setting wizard 3</translation>
    </message>
    <message>
        <source>自动切换状态</source>
        <translation>Switch states automatically</translation>
    </message>
    <message>
        <source>手动切换状态</source>
        <translation>Switch states by hand</translation>
    </message>
    <message>
        <source>切换状态</source>
        <translation>Switch state</translation>
    </message>
    <message>
        <source>请选择每种状态下的灯板颜色：</source>
        <translation>Choose the light-board colour in each state:</translation>
    </message>
    <message>
        <source>状态%1：</source>
        <translation>State %1:</translation>
    </message>
    <message>
        <source>当前状态：%1</source>
        <translation>Current state: %1</translation>
    </message>
</context>
<context>
    <name>ISetWizard4</name>
    <message>
        <source>智能设置向导4</source>
        <translation>Smart setting wizard 4</translation>
    </message>
    <message>
        <source>灯板亮的行数（或列数）：</source>
        <translation>Rows (or columns) lit on the board:</translation>
    </message>
</context>
<context>
    <name>ISetWizard5</name>
    <message>
        <source>智能设置向导5</source>
        <translation>Smart setting wizard 5</translation>
    </message>
    <message>
        <source>2、灯板亮了</source>
        <translation>2. The board lights up</translation>
    </message>
    <message>
        <source>模块宽度：%1，模块高度：%2，%3，数据组数：%4</source>
        <translation>Module width: %1, module height: %2, %3, data groups: %4</translation>
    </message>
</context>
<context>
    <name>ISetWizard9</name>
    <message>
        <source>智能设置向导9</source>
        <translation>Smart setting wizard 9</translation>
    </message>
    <message>
        <source>提示：观察当前模块上的亮点，用鼠标点击相应位置的格子；如果点错可点击‘撤销’回退上一步操作或‘清除’重新开始。</source>
        <translation>Tip: watch the lit point on the module and click the matching cell; after a wrong click use "Undo" to go back one step or "Clear" to start again.</translation>
    </message>
    <message>
        <source>左上角</source>
        <translation>Top left</translation>
    </message>
    <message>
        <source>左下角</source>
        <translation>Bottom left</translation>
    </message>
    <message>
        <source>右下角</source>
        <translation>Bottom right</translation>
    </message>
    <message>
        <source>右上角</source>
        <translation>Top right</translation>
    </message>
    <message>
        <source>起始角：</source>
        <translation>Starting corner:</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>智能生成</source>
        <translation>Smart generation</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>已走点：%1/%2</source>
        <translation>Points walked: %1/%2</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
</context>
<context>
    <name>IniFileWriter</name>
    <message>
        <source>无法写入文件%1：%2</source>
        <translation>Cannot write the file %1: %2</translation>
    </message>
    <message>
        <source>无法写入文件%1</source>
        <translation>Cannot write the file %1</translation>
    </message>
</context>
<context>
    <name>LightBoardGrid</name>
    <message>
        <source>箱体大小或灯板大小配置错误，请重新配置！</source>
        <translation>The cabinet size or light-board size is wrongly configured; configure again!</translation>
    </message>
</context>
<context>
    <name>LightDarkLineAdjustDialog</name>
    <message>
        <source>亮暗线调节</source>
        <translation>Light/dark line adjustment</translation>
    </message>
    <message>
        <source>屏体</source>
        <translation>Wall</translation>
    </message>
    <message>
        <source>箱体行数</source>
        <translation>Cabinet rows</translation>
    </message>
    <message>
        <source>箱体列数</source>
        <translation>Cabinet columns</translation>
    </message>
    <message>
        <source>箱体宽度</source>
        <translation>Cabinet width</translation>
    </message>
    <message>
        <source>箱体高度</source>
        <translation>Cabinet height</translation>
    </message>
    <message>
        <source>灯板调节</source>
        <translation>Light-board adjustment</translation>
    </message>
    <message>
        <source>灯板宽度</source>
        <translation>Light-board width</translation>
    </message>
    <message>
        <source>灯板高度</source>
        <translation>Light-board height</translation>
    </message>
    <message>
        <source>绘制</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>接缝选择</source>
        <translation>Joint selection</translation>
    </message>
    <message>
        <source>逐条选择</source>
        <translation>Pick joints</translation>
    </message>
    <message>
        <source>整屏调节</source>
        <translation>Whole wall</translation>
    </message>
    <message>
        <source>行方向选择</source>
        <translation>Whole rows</translation>
    </message>
    <message>
        <source>列方向选择</source>
        <translation>Whole columns</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>取消选择</source>
        <translation>Deselect</translation>
    </message>
    <message>
        <source>全选接缝</source>
        <translation>Select all joints</translation>
    </message>
    <message>
        <source>显示箱体号</source>
        <translation>Show unit numbers</translation>
    </message>
    <message>
        <source>调节</source>
        <translation>Adjustment</translation>
    </message>
    <message>
        <source>红</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>绿</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>蓝</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>白</source>
        <translation>White</translation>
    </message>
    <message>
        <source>系数</source>
        <translation>Coefficient</translation>
    </message>
    <message>
        <source>默认系数</source>
        <translation>Default coefficient</translation>
    </message>
    <message>
        <source>硬件</source>
        <translation>Hardware</translation>
    </message>
    <message>
        <source>显示屏</source>
        <translation>Screen</translation>
    </message>
    <message>
        <source>显示图像</source>
        <translation>Show image</translation>
    </message>
    <message>
        <source>打开调节</source>
        <translation>Open adjustment</translation>
    </message>
    <message>
        <source>保存到硬件</source>
        <translation>Save to hardware</translation>
    </message>
    <message>
        <source>固化</source>
        <translation>Solidify</translation>
    </message>
    <message>
        <source>请先将电脑显示设置切换到扩展模式</source>
        <translation>Switch the PC display settings to extended mode first</translation>
    </message>
    <message>
        <source>隐藏图像</source>
        <translation>Hide image</translation>
    </message>
    <message>
        <source>请先绘制屏体！</source>
        <translation>Draw the wall first!</translation>
    </message>
    <message>
        <source>调节过的接缝系数有%1项，接收卡最多保存%2项，请把一部分恢复为默认系数后再保存。</source>
        <translation>%1 joint coefficients are adjusted; the receiving cards keep at most %2. Set some back to the default coefficient, then save again.</translation>
    </message>
    <message>
        <source>正在保存到硬件，请勿进行其他操作!</source>
        <translation>Saving to hardware, do not do anything else!</translation>
    </message>
    <message>
        <source>关闭调节</source>
        <translation>Close adjustment</translation>
    </message>
    <message>
        <source>已保存到硬件</source>
        <translation>Saved to hardware</translation>
    </message>
    <message>
        <source>单元太多：%1 行 × %2 列，每个方向最多%3条接缝，请加大灯板尺寸。</source>
        <translation>Too many units: %1 rows × %2 columns; at most %3 joints in each direction. Use larger light boards.</translation>
    </message>
    <message>
        <source>%1 行 × %2 列，每个 %3 × %4 像素</source>
        <translation>%1 rows × %2 columns of %3 × %4 pixels</translation>
    </message>
    <message>
        <source>显示屏%1</source>
        <translation>Screen %1</translation>
    </message>
    <message>
        <source>未保存到硬件：%1</source>
        <translation>Not saved to the hardware: %1</translation>
    </message>
</context>
<context>
    <name>MCUUpgradeDlg</name>
    <message>
        <source>MCU程序升级</source>
        <translation>MCU upgrade</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>系统</source>
        <translation>System</translation>
    </message>
    <message>
        <source>重新连接</source>
        <translation>Reconnect</translation>
    </message>
    <message>
        <source>串口设置</source>
        <translation>Serial settings</translation>
    </message>
    <message>
        <source>配置</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>显示屏连接</source>
        <translation>Display connection</translation>
    </message>
    <message>
        <source>显示屏配置</source>
        <translation>Display configuration</translation>
    </message>
    <message>
        <source>显示屏调节</source>
        <translation>Display adjustment</translation>
    </message>
    <message>
        <source>亮暗线调节</source>
        <translation>Light/dark line adjustment</translation>
    </message>
    <message>
        <source>校正配置</source>
        <translation>Calibration configuration</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>预存画面</source>
        <translation>Stored images</translation>
    </message>
    <message>
        <source>硬件信息</source>
        <translation>Hardware information</translation>
    </message>
    <message>
        <source>FPGA程序升级</source>
        <translation>FPGA upgrade</translation>
    </message>
    <message>
        <source>MCU程序升级</source>
        <translation>MCU upgrade</translation>
    </message>
    <message>
        <source>插件</source>
        <translation>Plug-ins</translation>
    </message>
    <message>
        <source>测试工具</source>
        <translation>Test tool</translation>
    </message>
    <message>
        <source>计算器</source>
        <translation>Calculator</translation>
    </message>
    <message>
        <source>用户</source>
        <translation>User</translation>
    </message>
    <message>
        <source>用户登录</source>
        <translation>User login</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>英文</source>
        <translation>English</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>用户文档</source>
        <translation>User manual</translation>
    </message>
    <message>
        <source>指令查看</source>
        <translation>Command view</translation>
    </message>
    <message>
        <source>调试模式</source>
        <translation>Debug mode</translation>
    </message>
    <message>
        <source>查看位置</source>
        <translation>View position</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>板卡</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>接收卡</source>
        <translation>Receiving card</translation>
    </message>
    <message>
        <source>发送卡</source>
        <translation>Sending card</translation>
    </message>
    <message>
        <source>系统连接</source>
        <translation>System connection</translation>
    </message>
    <message>
        <source>数据包管理</source>
        <translation>Data package management</translation>
    </message>
    <message>
        <source>开发者选项</source>
        <translation>Developer options</translation>
    </message>
    <message>
        <source>工厂模式</source>
        <translation>Factory mode</translation>
    </message>
    <message>
        <source>多屏组合</source>
        <translation>Multi-screen combination</translation>
    </message>
    <message>
        <source>  接收卡</source>
        <translation>  Receiving card</translation>
    </message>
    <message>
        <source>  出厂设置</source>
        <translation>  Factory settings</translation>
    </message>
    <message>
        <source>用户文档不存在！</source>
        <translation>User manual does not exist!</translation>
    </message>
    <message>
        <source>无法打开用户文档：%1</source>
        <translation>Cannot open the user manual: %1</translation>
    </message>
    <message>
        <source>请输入密码：</source>
        <translation>Please enter the password:</translation>
    </message>
    <message>
        <source>密码错误!</source>
        <translation>Wrong password!</translation>
    </message>
    <message>
        <source>进入工厂模式</source>
        <translation>Enter factory mode</translation>
    </message>
    <message>
        <source>调试信息</source>
        <translation>Debug information</translation>
    </message>
    <message>
        <source>进入开发者模式</source>
        <translation>Enter developer mode</translation>
    </message>
    <message>
        <source>进入开发者模式失败!</source>
        <translation>Failed to enter developer mode!</translation>
    </message>
    <message>
        <source>启动网络服务端失败！</source>
        <translation>Failed to start the network server!</translation>
    </message>
    <message>
        <source>设备主机配置文件不存在！</source>
        <translation>The device host configuration file does not exist!</translation>
    </message>
    <message>
        <source>请先连接系统！</source>
        <translation>Please connect the system first!</translation>
    </message>
    <message>
        <source>板卡%1：%2</source>
        <translation>Board %1: %2</translation>
    </message>
    <message>
        <source>串口监视</source>
        <translation>Serial port monitor</translation>
    </message>
    <message>
        <source>TarvoKRM（演示模式：模拟控制器）</source>
        <translation>TarvoKRM (demo mode: simulated controller)</translation>
    </message>
    <message>
        <source>无法启动模拟器：%1</source>
        <translation>Cannot start the simulator: %1</translation>
    </message>
    <message>
        <source>板卡刷新率回读值为无效值，请检查！</source>
        <translation>The card refresh rate read back is invalid, please check!</translation>
    </message>
    <message>
        <source>已拒绝来自 %1 的控制器连接：已有控制器连接。</source>
        <translation>Refused a controller connection from %1: a controller is already connected.</translation>
    </message>
    <message>
        <source>已拒绝来自 %1 的控制器连接：设备主机为 %2（ServerCfg.ini 的 Server/IPAddress）。</source>
        <translation>Refused a controller connection from %1: the device host is %2 (Server/IPAddress in ServerCfg.ini).</translation>
    </message>
    <message>
        <source>Gamma调节</source>
        <translation>Gamma adjustment</translation>
    </message>
    <message>
        <source>智能设置</source>
        <translation>Smart setting</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>未检测到系统：没有控制器连接到本机的网口 %1。</source>
        <translation>System not detected: no controller is connected to network port %1 of this computer.</translation>
    </message>
    <message>
        <source>未检测到系统：没有可用的串口。</source>
        <translation>System not detected: no serial port is available.</translation>
    </message>
    <message>
        <source>未检测到系统。已尝试的串口：%1</source>
        <translation>System not detected. Serial ports tried: %1</translation>
    </message>
    <message>
        <source>此版本不提供用户登录。</source>
        <translation>User login is not available in this version.</translation>
    </message>
    <message>
        <source>无法启动程序“%1”：找不到该程序。
请在设置 %2 中填写它的完整路径。</source>
        <translation>Cannot start the program "%1": it was not found.
Set its full path in the setting %2.</translation>
    </message>
    <message>
        <source>备份整屏</source>
        <translation>Back up wall</translation>
    </message>
    <message>
        <source>恢复整屏</source>
        <translation>Restore wall</translation>
    </message>
    <message>
        <source>文件夹不是空的，同名文件将被替换。是否继续？</source>
        <translation>The folder is not empty; files with the same names will be replaced. Continue?</translation>
    </message>
    <message>
        <source>已保存%1个文件到 %2。</source>
        <translation>Saved %1 files to %2.</translation>
    </message>
    <message>
        <source>以下部分未能读取：</source>
        <translation>These parts could not be read:</translation>
    </message>
    <message>
        <source>屏体有%1块板卡，备份有%2块板卡，不能恢复。</source>
        <translation>The wall has %1 boards and the backup %2; it cannot be restored.</translation>
    </message>
    <message>
        <source>将写入%1块板卡：</source>
        <translation>Writing to %1 boards:</translation>
    </message>
    <message>
        <source>是否继续？</source>
        <translation>Continue?</translation>
    </message>
    <message>
        <source>已写入，读回与备份一致。</source>
        <translation>Written; the read back matches the backup.</translation>
    </message>
    <message>
        <source>恢复未完成：%1</source>
        <translation>Restore not completed: %1</translation>
    </message>
    <message>
        <source>选择已发送的显示屏连接配置文件</source>
        <translation>Choose the display connection file that was sent</translation>
    </message>
    <message>
        <source>未选择已发送的连接文件，BNC切割表无法从屏体读回</source>
        <translation>No connection file that was sent was chosen; the BNC cutting tables cannot be read back from the wall</translation>
    </message>
    <message>
        <source>屏体连接已写入，未校验：BNC切割表无法读回。</source>
        <translation>Screen connection written, not verified: the BNC cutting tables cannot be read back.</translation>
    </message>
</context>
<context>
    <name>MenuBarDialog</name>
    <message>
        <source>发送卡</source>
        <translation>Sending card</translation>
    </message>
    <message>
        <source>板卡</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>显示屏配置</source>
        <translation>Display configuration</translation>
    </message>
    <message>
        <source>亮暗线调节</source>
        <translation>Light/dark line adjustment</translation>
    </message>
    <message>
        <source>显示屏调节</source>
        <translation>Display adjustment</translation>
    </message>
    <message>
        <source>硬件信息</source>
        <translation>Hardware information</translation>
    </message>
    <message>
        <source>测试工具</source>
        <translation>Test tool</translation>
    </message>
    <message>
        <source>开发者模式</source>
        <translation>Developer mode</translation>
    </message>
    <message>
        <source>用户文档</source>
        <translation>User manual</translation>
    </message>
</context>
<context>
    <name>MeterSession</name>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>串口被占用！</source>
        <translation>Serial port is occupied!</translation>
    </message>
    <message>
        <source>连接CS2000时RMTS模式失败，请重新连接！</source>
        <translation>RMTS mode failed while connecting the CS2000, please reconnect!</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>CS2000连接失败</source>
        <translation>CS2000 connection failed</translation>
    </message>
    <message>
        <source>CS2000已连接</source>
        <translation>CS2000 connected</translation>
    </message>
    <message>
        <source>连接CS2000时SPMS模式失败，请重新连接！</source>
        <translation>SPMS mode failed while connecting the CS2000, please reconnect!</translation>
    </message>
    <message>
        <source>连接CS2000时MODE_MEAS_1模式失败，请重新连接！</source>
        <translation>MODE_MEAS_1 mode failed on the CS2000, please reconnect!</translation>
    </message>
    <message>
        <source>连接CS2000时MODE_MEAS_2模式失败，请重新连接！</source>
        <translation>MODE_MEAS_2 mode failed on the CS2000, please reconnect!</translation>
    </message>
    <message>
        <source>连接CS2000时MEDR模式失败，请重新连接！</source>
        <translation>MEDR mode failed on the CS2000, please reconnect!</translation>
    </message>
    <message>
        <source>CS2000的测量数据无法识别，未记录：</source>
        <translation>The CS2000's measurement could not be read and was not recorded: </translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>不能打开</source>
        <translation>Cannot open</translation>
    </message>
    <message>
        <source>CS2000的应答无法识别，已忽略：</source>
        <translation>A reply of the CS2000 was not understood and was ignored: </translation>
    </message>
    <message>
        <source>CS2000没有应答，采集暂停；可按“停止”结束测试。</source>
        <translation>The CS2000 does not answer; the measurement waits. Press "Stop" to end the test.</translation>
    </message>
    <message>
        <source>CS2000连接失败！</source>
        <translation>CS2000 connection failed!</translation>
    </message>
</context>
<context>
    <name>NetworkLink</name>
    <message>
        <source>invalid port: %1</source>
        <translation>invalid port: %1</translation>
    </message>
</context>
<context>
    <name>PackageCheck</name>
    <message>
        <source>不能创建%1</source>
        <translation>cannot create %1</translation>
    </message>
</context>
<context>
    <name>PackageSender</name>
    <message>
        <source>参数包组件 %1 的文件不存在：%2</source>
        <translation>The file of package component %1 does not exist: %2</translation>
    </message>
    <message>
        <source>参数包组件 %1 无法载入：%2</source>
        <translation>Package component %1 cannot be loaded: %2</translation>
    </message>
</context>
<context>
    <name>PageOutcomeLine</name>
    <message>
        <source>正在发送。。。</source>
        <translation>Sending...</translation>
    </message>
    <message>
        <source>发送完成！</source>
        <translation>Send complete!</translation>
    </message>
    <message>
        <source>发送失败！</source>
        <translation>Sending failed!</translation>
    </message>
    <message>
        <source>发送失败：%1</source>
        <translation>Sending failed: %1</translation>
    </message>
    <message>
        <source>发送完成，但板卡拒绝了%1条指令！</source>
        <translation>Sent, but the cards refused %1 commands!</translation>
    </message>
    <message>
        <source>将在当前指令发送完成后发送</source>
        <translation>Will be sent when the commands being sent now are done</translation>
    </message>
    <message>
        <source>未发送：%1</source>
        <translation>Not sent: %1</translation>
    </message>
</context>
<context>
    <name>ParamChoices</name>
    <message>
        <source>并行驱动</source>
        <translation>Parallel drive</translation>
    </message>
    <message>
        <source>三色1点串行</source>
        <translation>3-colour 1-point serial</translation>
    </message>
    <message>
        <source>三色8点串行</source>
        <translation>3-colour 8-point serial</translation>
    </message>
    <message>
        <source>三色16点串行</source>
        <translation>3-colour 16-point serial</translation>
    </message>
    <message>
        <source>四色1点串行</source>
        <translation>4-colour 1-point serial</translation>
    </message>
    <message>
        <source>四色8点串行</source>
        <translation>4-colour 8-point serial</translation>
    </message>
    <message>
        <source>四色16点串行</source>
        <translation>4-colour 16-point serial</translation>
    </message>
    <message>
        <source>常规灯板</source>
        <translation>Regular board</translation>
    </message>
    <message>
        <source>异型灯板</source>
        <translation>Irregular board</translation>
    </message>
    <message>
        <source>通用IC</source>
        <translation>Generic IC</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>低有效</source>
        <translation>Active low</translation>
    </message>
    <message>
        <source>高有效</source>
        <translation>Active high</translation>
    </message>
    <message>
        <source>静态无需译码</source>
        <translation>Static, no decoding</translation>
    </message>
    <message>
        <source>74HC138译码</source>
        <translation>74HC138 decoding</translation>
    </message>
    <message>
        <source>直通译码</source>
        <translation>Direct decoding</translation>
    </message>
    <message>
        <source>74HC595译码</source>
        <translation>74HC595 decoding</translation>
    </message>
    <message>
        <source>静态</source>
        <translation>Static</translation>
    </message>
    <message>
        <source>从左到右</source>
        <translation>Left to right</translation>
    </message>
    <message>
        <source>从右到左</source>
        <translation>Right to left</translation>
    </message>
    <message>
        <source>从上到下</source>
        <translation>Top to bottom</translation>
    </message>
    <message>
        <source>从下到上</source>
        <translation>Bottom to top</translation>
    </message>
    <message>
        <source>扫描方式</source>
        <translation>Scan</translation>
    </message>
    <message>
        <source>DCLK频率</source>
        <translation>DCLK frequency</translation>
    </message>
    <message>
        <source>DCLK相位</source>
        <translation>DCLK phase</translation>
    </message>
    <message>
        <source>余晖控制结束时刻</source>
        <translation>Afterglow control end moment</translation>
    </message>
    <message>
        <source>刷新倍率</source>
        <translation>Refresh multiplier</translation>
    </message>
    <message>
        <source>灰度级数</source>
        <translation>Gray levels</translation>
    </message>
    <message>
        <source>GCLK频率</source>
        <translation>GCLK frequency</translation>
    </message>
    <message>
        <source>DCLK占空比</source>
        <translation>DCLK duty cycle</translation>
    </message>
    <message>
        <source>行消隐时间</source>
        <translation>Line blanking time</translation>
    </message>
    <message>
        <source>换行时刻</source>
        <translation>New-line moment</translation>
    </message>
    <message>
        <source>%1扫</source>
        <translation>1/%1 scan</translation>
    </message>
</context>
<context>
    <name>ParameterPackage</name>
    <message>
        <source>正在发送板卡配置数据。。。</source>
        <translation>Sending board configuration data...</translation>
    </message>
    <message>
        <source>正在发送基本参数配置数据。。。</source>
        <translation>Sending basic parameter data...</translation>
    </message>
    <message>
        <source>正在发送模组参数配置数据。。。</source>
        <translation>Sending module parameter data...</translation>
    </message>
    <message>
        <source>正在发送位置校正表配置数据。。。</source>
        <translation>Sending position correction table data...</translation>
    </message>
    <message>
        <source>正在发送自定义Gamma表配置数据。。。</source>
        <translation>Sending custom gamma table data...</translation>
    </message>
    <message>
        <source>正在发送显示屏配置配置数据。。。</source>
        <translation>Sending display configuration data...</translation>
    </message>
    <message>
        <source>正在发送亮色度校正开关配置数据。。。</source>
        <translation>Sending brightness/chroma calibration switch data...</translation>
    </message>
    <message>
        <source>正在发送FPGA程序数据。。。</source>
        <translation>Sending FPGA program data...</translation>
    </message>
    <message>
        <source>正在发送MCU程序数据。。。</source>
        <translation>Sending MCU program data...</translation>
    </message>
    <message>
        <source>板卡配置文件</source>
        <translation>Board card configuration file</translation>
    </message>
    <message>
        <source>基本参数配置文件</source>
        <translation>Basic parameter configuration file</translation>
    </message>
    <message>
        <source>模组参数配置文件</source>
        <translation>Module parameter configuration file</translation>
    </message>
    <message>
        <source>位置校正配置文件</source>
        <translation>Position correction configuration file</translation>
    </message>
    <message>
        <source>自定义Gamma配置文件</source>
        <translation>Custom gamma configuration file</translation>
    </message>
    <message>
        <source>显示屏配置文件</source>
        <translation>Display configuration file</translation>
    </message>
    <message>
        <source>亮色度校正配置文件</source>
        <translation>Brightness/chroma correction configuration file</translation>
    </message>
    <message>
        <source>接收卡配置文件(*.rcfg)</source>
        <translation>Receiving card configuration files (*.rcfg)</translation>
    </message>
    <message>
        <source>位置校正表文件(*.ini *.dat)</source>
        <translation>Position correction table file (*.ini *.dat)</translation>
    </message>
    <message>
        <source>Gamma表配置文件(*.gamdat)</source>
        <translation>Gamma table configuration file (*.gamdat)</translation>
    </message>
    <message>
        <source>配置文件(*.ini)</source>
        <translation>Configuration file (*.ini)</translation>
    </message>
    <message>
        <source>FPGA程序文件(*.rbf)</source>
        <translation>FPGA program file (*.rbf)</translation>
    </message>
    <message>
        <source>MCU程序文件(*.bin)</source>
        <translation>MCU program file (*.bin)</translation>
    </message>
    <message>
        <source>无法写入参数包文件：%1</source>
        <translation>Cannot write the package file: %1</translation>
    </message>
    <message>
        <source>参数包中的 %1 不是已知的组件！</source>
        <translation>%1 in the package is not a known component!</translation>
    </message>
    <message>
        <source>参数包中的 %1 没有文件名！</source>
        <translation>%1 in the package names no file!</translation>
    </message>
    <message>
        <source>%1 不是参数包文件（没有 ParaCfg 组）！</source>
        <translation>%1 is not a package file (it has no ParaCfg group)!</translation>
    </message>
    <message>
        <source>参数包中没有任何组件文件！</source>
        <translation>The package names no component file!</translation>
    </message>
</context>
<context>
    <name>PlaceholderPage</name>
    <message>
        <source>此功能尚未包含在当前版本中。</source>
        <translation>This function is not included in this version yet.</translation>
    </message>
</context>
<context>
    <name>PointWalkFile</name>
    <message>
        <source>走点未完成</source>
        <translation>Point walking is not finished</translation>
    </message>
    <message>
        <source>保存路径错误!</source>
        <translation>Wrong save path!</translation>
    </message>
    <message>
        <source>找不到位置文件：%1</source>
        <translation>Position file not found: %1</translation>
    </message>
    <message>
        <source>位置文件错误：%1 缺少或不是0到%2之间的整数</source>
        <translation>Position file error: %1 is missing or not a whole number from 0 to %2</translation>
    </message>
    <message>
        <source>位置文件错误：%1 与表项不符</source>
        <translation>Position file error: %1 does not match the table entries</translation>
    </message>
</context>
<context>
    <name>PortStyle</name>
    <message>
        <source>板卡：%1
宽度：%2
高度：%3</source>
        <translation>Card: %1
Width: %2
Height: %3</translation>
    </message>
    <message>
        <source>发送卡：%1
BNC口：%2
接收卡：%3
宽度：%4
高度：%5</source>
        <translation>Sending card: %1
BNC port: %2
Receiving card: %3
Width: %4
Height: %5</translation>
    </message>
</context>
<context>
    <name>PosCalDialog</name>
    <message>
        <source>位置矫正</source>
        <translation>Position correction</translation>
    </message>
    <message>
        <source>位置矫正表</source>
        <translation>Position table</translation>
    </message>
    <message>
        <source>位置矫正文件：</source>
        <translation>Position file:</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>颜色矫正</source>
        <translation>Colour correction</translation>
    </message>
    <message>
        <source>请选择每种状态下的灯板颜色：</source>
        <translation>Choose the light-board colour in each state:</translation>
    </message>
    <message>
        <source>蓝色</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>红色</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>模块配置</source>
        <translation>Module configuration</translation>
    </message>
    <message>
        <source>模组芯片：</source>
        <translation>Module chip:</translation>
    </message>
    <message>
        <source>扫描方式：</source>
        <translation>Scan type:</translation>
    </message>
    <message>
        <source>译码方式：</source>
        <translation>Decoding:</translation>
    </message>
    <message>
        <source>数据组数：</source>
        <translation>Data groups:</translation>
    </message>
    <message>
        <source>单组芯片数：</source>
        <translation>Chips per data group:</translation>
    </message>
    <message>
        <source>X点数：</source>
        <translation>X points:</translation>
    </message>
    <message>
        <source>Y点数：</source>
        <translation>Y points:</translation>
    </message>
    <message>
        <source>OE极性：</source>
        <translation>OE polarity:</translation>
    </message>
    <message>
        <source>扫描方向</source>
        <translation>Scan direction</translation>
    </message>
    <message>
        <source>从左到右</source>
        <translation>Left to right</translation>
    </message>
    <message>
        <source>从右到左</source>
        <translation>Right to left</translation>
    </message>
    <message>
        <source>从上到下</source>
        <translation>Top to bottom</translation>
    </message>
    <message>
        <source>从下到上</source>
        <translation>Bottom to top</translation>
    </message>
    <message>
        <source>模组芯片：%1，点击“模块配置”写入接收卡</source>
        <translation>Module chip: %1; click "Module configuration" to write it to the receiving cards</translation>
    </message>
    <message>
        <source>颜色交换已发送</source>
        <translation>Colour exchange sent</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>位置矫正文件(*.dat)</source>
        <translation>Position correction files (*.dat)</translation>
    </message>
    <message>
        <source>请先选择位置校正表文件！</source>
        <translation>Choose the position correction table file first!</translation>
    </message>
    <message>
        <source>位置矫正表已发送（%1项）</source>
        <translation>Position table sent (%1 entries)</translation>
    </message>
    <message>
        <source>位置矫正失败！</source>
        <translation>Position correction failed!</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>正在写入模组配置。。。</source>
        <translation>Writing the module configuration...</translation>
    </message>
    <message>
        <source>模组配置已写入接收卡</source>
        <translation>The module configuration is written to the receiving cards</translation>
    </message>
    <message>
        <source>模组配置未写入：%1</source>
        <translation>The module configuration was not written: %1</translation>
    </message>
    <message>
        <source>颜色交换未发送：%1</source>
        <translation>The colour exchange was not sent: %1</translation>
    </message>
    <message>
        <source>正在发送位置矫正表（%1项）。。。</source>
        <translation>Sending the position correction table (%1 entries)...</translation>
    </message>
    <message>
        <source>位置矫正表未发送：%1</source>
        <translation>The position correction table was not sent: %1</translation>
    </message>
</context>
<context>
    <name>PositionTable</name>
    <message>
        <source>找不到位置校正表文件：%1</source>
        <translation>Position correction table file not found: %1</translation>
    </message>
    <message>
        <source>位置校正表文件格式错误：%1</source>
        <translation>Position correction table file is malformed: %1</translation>
    </message>
    <message>
        <source>位置校正表数据长度错误！</source>
        <translation>Position correction table data length error!</translation>
    </message>
    <message>
        <source>位置校正表有%1项，一帧最多%2项。</source>
        <translation>The position table has %1 entries; one frame carries at most %2.</translation>
    </message>
    <message>
        <source>位置校正表第%1项“%2”不是0到65535之间的整数。</source>
        <translation>Entry %1 of the position table, "%2", is not a whole number from 0 to 65535.</translation>
    </message>
    <message>
        <source>无法读取文件%1</source>
        <translation>Cannot read the file %1</translation>
    </message>
</context>
<context>
    <name>ProductList</name>
    <message>
        <source>配置文件错误！
%1</source>
        <translation>Configuration file error!
%1</translation>
    </message>
    <message>
        <source>产品配置文件不存在！</source>
        <translation>The product configuration file does not exist!</translation>
    </message>
</context>
<context>
    <name>ProductRecord</name>
    <message>
        <source>Unicode编码错误</source>
        <translation>Unicode encoding error</translation>
    </message>
    <message>
        <source>产品参数过长（最多%1个字符），未发送：%2</source>
        <translation>Product parameter too long (at most %1 characters), not sent: %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>产品型号：</source>
        <translation>Product model:</translation>
    </message>
    <message>
        <source>像素构成：</source>
        <translation>Pixel composition:</translation>
    </message>
    <message>
        <source>像素间距：</source>
        <translation>Pixel pitch:</translation>
    </message>
    <message>
        <source>像素尺寸：</source>
        <translation>Pixel size:</translation>
    </message>
    <message>
        <source>模组尺寸：</source>
        <translation>Module size:</translation>
    </message>
    <message>
        <source>箱体尺寸：</source>
        <translation>Cabinet dimensions:</translation>
    </message>
    <message>
        <source>箱体材质：</source>
        <translation>Cabinet material:</translation>
    </message>
    <message>
        <source>箱体重量：</source>
        <translation>Cabinet weight:</translation>
    </message>
    <message>
        <source>灰度等级：</source>
        <translation>Gray level:</translation>
    </message>
    <message>
        <source>刷新率：</source>
        <translation>Refresh rate:</translation>
    </message>
    <message>
        <source>亮度：</source>
        <translation>Brightness:</translation>
    </message>
    <message>
        <source>水平视角：</source>
        <translation>Horizontal viewing angle:</translation>
    </message>
    <message>
        <source>垂直视角：</source>
        <translation>Vertical viewing angle:</translation>
    </message>
    <message>
        <source>功率：</source>
        <translation>Power:</translation>
    </message>
    <message>
        <source>防护等级：</source>
        <translation>Protection rating:</translation>
    </message>
</context>
<context>
    <name>RcfgFile</name>
    <message>
        <source>接收卡配置文件(*.rcfg)</source>
        <translation>Receiving card configuration files (*.rcfg)</translation>
    </message>
    <message>
        <source>配置文件错误！</source>
        <translation>Configuration file error!</translation>
    </message>
    <message>
        <source>没有匹配的R值！</source>
        <translation>No matching R value!</translation>
    </message>
</context>
<context>
    <name>RcfgReader</name>
    <message>
        <source>无法打开文件：%1</source>
        <translation>Cannot open the file: %1</translation>
    </message>
    <message>
        <source>文件不是UTF-8编码：%1</source>
        <translation>The file is not UTF-8 encoded: %1</translation>
    </message>
    <message>
        <source>配置文件类型错误！</source>
        <translation>Wrong configuration file type!</translation>
    </message>
</context>
<context>
    <name>ReadBackDispatcher</name>
    <message>
        <source>回读值无效（%1）：%2</source>
        <translation>Invalid read-back value (%1): %2</translation>
    </message>
    <message>
        <source>读取ICND2065寄存器数据长度错误，请检查！</source>
        <translation>The ICND2065 register data read back have a wrong length, please check!</translation>
    </message>
</context>
<context>
    <name>SaveLBInfor</name>
    <message>
        <source>保存灯板信息</source>
        <translation>Save board information</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>灯板名字：</source>
        <translation>Board name:</translation>
    </message>
    <message>
        <source>保存路径：</source>
        <translation>Save path:</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>请选择文件保存路径</source>
        <translation>Choose a path to save the file</translation>
    </message>
    <message>
        <source>请填写灯板名字</source>
        <translation>Enter the board name</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>保存灯板配置文件成功</source>
        <translation>Board configuration file saved</translation>
    </message>
</context>
<context>
    <name>ScreenCalibration</name>
    <message>
        <source>显示屏校正</source>
        <translation>Screen calibration</translation>
    </message>
    <message>
        <source>灰度校正</source>
        <translation>Gray calibration</translation>
    </message>
    <message>
        <source>模组更换</source>
        <translation>Module exchange</translation>
    </message>
    <message>
        <source>普通模式</source>
        <translation>Normal mode</translation>
    </message>
    <message>
        <source>校正状态检测</source>
        <translation>Check calibration state</translation>
    </message>
    <message>
        <source>箱体设置</source>
        <translation>Cabinet settings</translation>
    </message>
    <message>
        <source>箱体类型：</source>
        <translation>Cabinet type:</translation>
    </message>
    <message>
        <source>箱体描述：</source>
        <translation>Cabinet description:</translation>
    </message>
    <message>
        <source>箱体ID：</source>
        <translation>Cabinet ID:</translation>
    </message>
    <message>
        <source>像素列数：</source>
        <translation>Pixel columns:</translation>
    </message>
    <message>
        <source>像素行数：</source>
        <translation>Pixel rows:</translation>
    </message>
    <message>
        <source>数据源：</source>
        <translation>Data source:</translation>
    </message>
    <message>
        <source>文本文件</source>
        <translation>Text file</translation>
    </message>
    <message>
        <source>数据库</source>
        <translation>Database</translation>
    </message>
    <message>
        <source>快速发送</source>
        <translation>Fast send</translation>
    </message>
    <message>
        <source>校正数据帧不等应答，每200毫秒发送一帧</source>
        <translation>Correction data frames go out every 200 ms without waiting for replies</translation>
    </message>
    <message>
        <source>亮色度校正系数</source>
        <translation>Brightness/chroma calibration coefficients</translation>
    </message>
    <message>
        <source>文件路径：</source>
        <translation>File path:</translation>
    </message>
    <message>
        <source>浏览...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>创建时间：</source>
        <translation>Created:</translation>
    </message>
    <message>
        <source>修改时间：</source>
        <translation>Modified:</translation>
    </message>
    <message>
        <source>访问时间：</source>
        <translation>Last read:</translation>
    </message>
    <message>
        <source>箱体列表：</source>
        <translation>Cabinets:</translation>
    </message>
    <message>
        <source>上传校正系数</source>
        <translation>Upload coefficients</translation>
    </message>
    <message>
        <source>从数据库上传</source>
        <translation>Upload from database</translation>
    </message>
    <message>
        <source>保存校正系数</source>
        <translation>Save calibration coefficients</translation>
    </message>
    <message>
        <source>另存校正文件</source>
        <translation>Save coefficient file as</translation>
    </message>
    <message>
        <source>校正开关</source>
        <translation>Calibration switch</translation>
    </message>
    <message>
        <source>亮度校正</source>
        <translation>Brightness calibration</translation>
    </message>
    <message>
        <source>色度校正</source>
        <translation>Chroma calibration</translation>
    </message>
    <message>
        <source>配置</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>系数操作</source>
        <translation>Coefficients</translation>
    </message>
    <message>
        <source>全局校正系数</source>
        <translation>Global coefficients</translation>
    </message>
    <message>
        <source>回读校正系数</source>
        <translation>Read back coefficients</translation>
    </message>
    <message>
        <source>灯板操作</source>
        <translation>Module flash operations</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>回读</source>
        <translation>Read back</translation>
    </message>
    <message>
        <source>保存回读数据</source>
        <translation>Save read-back data</translation>
    </message>
    <message>
        <source>灯板Flash开关</source>
        <translation>Module flash on/off</translation>
    </message>
    <message>
        <source>保存到灯板Flash</source>
        <translation>Save to module flash</translation>
    </message>
    <message>
        <source>灯板Flash检测</source>
        <translation>Detect module flash</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>高级模式</source>
        <translation>Advanced mode</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>高级模式上传暂不支持，请切换到普通模式上传。</source>
        <translation>Upload in advanced mode is not supported yet; switch to normal mode to upload.</translation>
    </message>
    <message>
        <source>接收校正状态应答超时，请检查系统！</source>
        <translation>No reply to the calibration state query, please check the system!</translation>
    </message>
    <message>
        <source>校正状态：未知</source>
        <translation>Calibration state: unknown</translation>
    </message>
    <message>
        <source>校正状态：开</source>
        <translation>Calibration state: on</translation>
    </message>
    <message>
        <source>校正状态：关</source>
        <translation>Calibration state: off</translation>
    </message>
    <message>
        <source>灯板Flash状态：%1</source>
        <translation>Module flash state: %1</translation>
    </message>
    <message>
        <source>请先配置箱体的像素行数和列数！</source>
        <translation>Please configure the cabinet's pixel rows and columns first!</translation>
    </message>
    <message>
        <source>请先回读矫正系数，再保存回读数据！</source>
        <translation>Please read the coefficients back before saving the read-back data!</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>亮色度矫正系数(*.txt)</source>
        <translation>Brightness/chroma coefficients (*.txt)</translation>
    </message>
    <message>
        <source>不能打开</source>
        <translation>Cannot open</translation>
    </message>
    <message>
        <source>全局校正系数应答数据错误！</source>
        <translation>The global coefficient reply data are wrong!</translation>
    </message>
    <message>
        <source>校正系数文本文件(*.txt);;校正系数数据库文件(*.db)</source>
        <translation>Coefficient text files (*.txt);;Coefficient database files (*.db)</translation>
    </message>
    <message>
        <source>打开校正系数文件</source>
        <translation>Open correction coefficient file</translation>
    </message>
    <message>
        <source>当前选择数据库打开失败</source>
        <translation>Current selection database open failed</translation>
    </message>
    <message>
        <source>请先在箱体列表中选择箱体！</source>
        <translation>Please choose a cabinet in the cabinet list first!</translation>
    </message>
    <message>
        <source>请选择亮色度校正文件！</source>
        <translation>Please choose a brightness/chroma calibration file!</translation>
    </message>
    <message>
        <source>保存校正数据</source>
        <translation>Save calibration data</translation>
    </message>
    <message>
        <source>拷贝文件失败！</source>
        <translation>Failed to copy the file!</translation>
    </message>
    <message>
        <source>位置矫正</source>
        <translation>Position correction</translation>
    </message>
    <message>
        <source>亮暗线调节</source>
        <translation>Light/dark line adjustment</translation>
    </message>
    <message>
        <source>坐标复位</source>
        <translation>Reset coordinates</translation>
    </message>
    <message>
        <source>网口：</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>接收卡：</source>
        <translation>Receiving card:</translation>
    </message>
    <message>
        <source>定位</source>
        <translation>Locate</translation>
    </message>
    <message>
        <source>读取灯板Flash系数</source>
        <translation>Read light-board flash coefficients</translation>
    </message>
    <message>
        <source>已定位：网口%1 接收卡%2</source>
        <translation>Located: port %1, receiving card %2</translation>
    </message>
    <message>
        <source>操作确认</source>
        <translation>Confirm operation</translation>
    </message>
    <message>
        <source>确认读取灯板Flash系数？</source>
        <translation>Read the light-board flash coefficients?</translation>
    </message>
    <message>
        <source>请先定位需要升级的接收卡！</source>
        <translation>Locate the receiving card first!</translation>
    </message>
    <message>
        <source>Cr：</source>
        <translation>Cr:</translation>
    </message>
    <message>
        <source>Cgr：</source>
        <translation>Cgr:</translation>
    </message>
    <message>
        <source>Cbr：</source>
        <translation>Cbr:</translation>
    </message>
    <message>
        <source>Crg：</source>
        <translation>Crg:</translation>
    </message>
    <message>
        <source>Cg：</source>
        <translation>Cg:</translation>
    </message>
    <message>
        <source>Cbg：</source>
        <translation>Cbg:</translation>
    </message>
    <message>
        <source>Crb：</source>
        <translation>Crb:</translation>
    </message>
    <message>
        <source>Cgb：</source>
        <translation>Cgb:</translation>
    </message>
    <message>
        <source>Cb：</source>
        <translation>Cb:</translation>
    </message>
</context>
<context>
    <name>ScreenConnect</name>
    <message>
        <source>简单屏体</source>
        <translation>Simple screen</translation>
    </message>
    <message>
        <source>标准屏体</source>
        <translation>Standard screen</translation>
    </message>
    <message>
        <source>复杂屏体</source>
        <translation>Complex screen</translation>
    </message>
    <message>
        <source>发送到板卡</source>
        <translation>Send to card</translation>
    </message>
    <message>
        <source>从板卡读取</source>
        <translation>Read from card</translation>
    </message>
    <message>
        <source>保存到文件</source>
        <translation>Save to file</translation>
    </message>
    <message>
        <source>导出接线图</source>
        <translation>Export wiring picture</translation>
    </message>
    <message>
        <source>从文件载入</source>
        <translation>Load from file</translation>
    </message>
    <message>
        <source>%1“%2”不是有效的数字！</source>
        <translation>%1 "%2" is not a valid number!</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>板卡列数：</source>
        <translation>Board card columns:</translation>
    </message>
    <message>
        <source>接收卡列数：</source>
        <translation>Receiving card columns:</translation>
    </message>
    <message>
        <source>板卡行数：</source>
        <translation>Board card rows:</translation>
    </message>
    <message>
        <source>接收卡行数：</source>
        <translation>Receiving card rows:</translation>
    </message>
    <message>
        <source>板卡宽度：</source>
        <translation>Board card width:</translation>
    </message>
    <message>
        <source>接收卡宽度：</source>
        <translation>Receiving card width:</translation>
    </message>
    <message>
        <source>板卡高度：</source>
        <translation>Board card height:</translation>
    </message>
    <message>
        <source>接收卡高度：</source>
        <translation>Receiving card height:</translation>
    </message>
    <message>
        <source>板卡大小</source>
        <translation>Board card size</translation>
    </message>
    <message>
        <source>接收卡大小</source>
        <translation>Receiving card size</translation>
    </message>
    <message>
        <source>更新板卡大小</source>
        <translation>Update board card size</translation>
    </message>
    <message>
        <source>更新接收卡大小</source>
        <translation>Update receiving card size</translation>
    </message>
    <message>
        <source>说明： 配置矩形屏，且每张板卡带载相同。</source>
        <translation>Note: configure a rectangular screen, every board card carrying the same load.</translation>
    </message>
    <message>
        <source>说明： 单张发送卡的矩形屏，且每张接收卡带载相同。</source>
        <translation>Note: a rectangular screen on one sending card, every receiving card carrying the same load.</translation>
    </message>
    <message>
        <source>没有可绘制的接收卡：请先在屏体上配置接收卡。</source>
        <translation>No receiving card to draw: lay out the receiving cards first.</translation>
    </message>
    <message>
        <source>接线图(*.png *.svg)</source>
        <translation>Wiring picture (*.png *.svg)</translation>
    </message>
    <message>
        <source>虚拟模式</source>
        <translation>Virtual mode</translation>
    </message>
    <message>
        <source>发送卡编号</source>
        <translation>Sending card</translation>
    </message>
    <message>
        <source>网口编号</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>接收卡编号</source>
        <translation>Receiving card number</translation>
    </message>
    <message>
        <source>起始X坐标</source>
        <translation>Start X</translation>
    </message>
    <message>
        <source>起始Y坐标</source>
        <translation>Start Y</translation>
    </message>
    <message>
        <source>宽度</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>高度</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>请先选择要编辑的一行。</source>
        <translation>Select the row to edit first.</translation>
    </message>
    <message>
        <source>删除确认</source>
        <translation>Delete confirmation</translation>
    </message>
    <message>
        <source>确定删除这一行数据？

</source>
        <translation>Are you sure to delete this row of data?

</translation>
    </message>
    <message>
        <source>清除确认</source>
        <translation>Clear confirmation</translation>
    </message>
    <message>
        <source>确定清空接收卡的信息？

</source>
        <translation>Are you sure to clear the information of the receiving card?

</translation>
    </message>
    <message>
        <source>虚拟模式设置</source>
        <translation>Virtual mode settings</translation>
    </message>
    <message>
        <source>起始X坐标：</source>
        <translation>Start X:</translation>
    </message>
    <message>
        <source>起始Y坐标：</source>
        <translation>Start Y:</translation>
    </message>
    <message>
        <source>发送卡编号：</source>
        <translation>Sending card:</translation>
    </message>
    <message>
        <source>串线方式：</source>
        <translation>Cabling pattern:</translation>
    </message>
    <message>
        <source>（垂直为水平顺时针90度旋转）</source>
        <translation>(Vertically horizontally rotated 90 degrees clockwise)</translation>
    </message>
    <message>
        <source>简单设置</source>
        <translation>Simple setting</translation>
    </message>
    <message>
        <source>BNC口</source>
        <translation>BNC port</translation>
    </message>
    <message>
        <source>列数</source>
        <translation>Columns</translation>
    </message>
    <message>
        <source>行数</source>
        <translation>Rows</translation>
    </message>
    <message>
        <source>高级设置</source>
        <translation>Advanced setting</translation>
    </message>
    <message>
        <source>区域</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>串线方式</source>
        <translation>Cabling pattern</translation>
    </message>
    <message>
        <source>区域%1</source>
        <translation>Area %1</translation>
    </message>
    <message>
        <source>虚拟模式的像素排列在此版本中不可设置。</source>
        <translation>The pixel arrangement of virtual mode cannot be set in this version.</translation>
    </message>
    <message>
        <source>从左到右</source>
        <translation>Left to right</translation>
    </message>
    <message>
        <source>从上到下</source>
        <translation>Top to bottom</translation>
    </message>
    <message>
        <source>田字形</source>
        <translation>2 x 2 square</translation>
    </message>
    <message>
        <source>隐藏连线</source>
        <translation>Hide cabling lines</translation>
    </message>
    <message>
        <source>位置留空</source>
        <translation>Leave position blank</translation>
    </message>
    <message>
        <source>回退</source>
        <translation>Go back</translation>
    </message>
    <message>
        <source>撤销当前BNC口</source>
        <translation>Cancel the current BNC port</translation>
    </message>
    <message>
        <source>全部重置</source>
        <translation>Reset all</translation>
    </message>
    <message>
        <source>当前操作的BNC口</source>
        <translation>Current operation of the BNC port</translation>
    </message>
    <message>
        <source>提示：鼠标左键点击配屏，右击撤销该端口的连接排布！</source>
        <translation>Tip: Click the left mouse button to match the screen, right-click to cancel the port's connection layout!</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
</context>
<context>
    <name>ScreenFrames</name>
    <message>
        <source>切割配置数据长度 %1 不是 %2 的倍数！</source>
        <translation>The cutting data length %1 is not a multiple of %2!</translation>
    </message>
    <message>
        <source>BNC口</source>
        <translation>BNC port</translation>
    </message>
    <message>
        <source>屏体连接配置数据有误！</source>
        <translation>The screen connection data are wrong!</translation>
    </message>
    <message>
        <source>请先重新连接系统获取板卡数量再进行程序升级!</source>
        <translation>Please reconnect the system to obtain the board count before upgrading!</translation>
    </message>
</context>
<context>
    <name>ScreenLimits</name>
    <message>
        <source>%1 %2 超出范围（%3～%4）！</source>
        <translation>%1 %2 is out of range (%3 to %4)!</translation>
    </message>
    <message>
        <source>起始X</source>
        <translation>Start X</translation>
    </message>
    <message>
        <source>起始Y</source>
        <translation>Start Y</translation>
    </message>
    <message>
        <source>板卡宽度</source>
        <translation>Card width</translation>
    </message>
    <message>
        <source>板卡高度</source>
        <translation>Card height</translation>
    </message>
    <message>
        <source>列数</source>
        <translation>Columns</translation>
    </message>
    <message>
        <source>行数</source>
        <translation>Rows</translation>
    </message>
    <message>
        <source>板卡数量</source>
        <translation>Card count</translation>
    </message>
    <message>
        <source>接收卡编号</source>
        <translation>Receiving card number</translation>
    </message>
    <message>
        <source>串线方式</source>
        <translation>Cabling pattern</translation>
    </message>
    <message>
        <source>接收卡%1的%2</source>
        <translation>%2 of receiving card %1</translation>
    </message>
</context>
<context>
    <name>ScreenReadBack</name>
    <message>
        <source>读取屏体类型数据超出范围！</source>
        <translation>The screen type read back is out of range!</translation>
    </message>
    <message>
        <source>读取普通串线方式值超出范围！</source>
        <translation>The cabling pattern read back is out of range!</translation>
    </message>
    <message>
        <source>读回的接收卡%1位置无效！</source>
        <translation>The position read back for receiving card %1 is invalid!</translation>
    </message>
</context>
<context>
    <name>SeamJoints</name>
    <message>
        <source>接缝系数与当前网格不符：%1方向第%2条接缝</source>
        <translation>Seam coefficients do not fit the grid: %1 joint %2</translation>
    </message>
    <message>
        <source>行</source>
        <translation>row</translation>
    </message>
    <message>
        <source>列</source>
        <translation>column</translation>
    </message>
    <message>
        <source>接缝网格应答长度错误：%1字节</source>
        <translation>Seam grid reply has a wrong length: %1 bytes</translation>
    </message>
    <message>
        <source>接缝系数应答长度错误：%1字节</source>
        <translation>Seam coefficient reply has a wrong length: %1 bytes</translation>
    </message>
    <message>
        <source>接缝系数应答第%1项的方向或颜色无效</source>
        <translation>Seam coefficient reply entry %1 has an invalid direction or colour</translation>
    </message>
</context>
<context>
    <name>SenToRecCard</name>
    <message>
        <source>发送到接收卡</source>
        <translation>Send to one card</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Send</translation>
    </message>
</context>
<context>
    <name>SentLists</name>
    <message>
        <source>板卡拒绝了%1条指令</source>
        <translation>the cards refused %1 commands</translation>
    </message>
    <message>
        <source>发送失败</source>
        <translation>sending failed</translation>
    </message>
</context>
<context>
    <name>SerialLink</name>
    <message>
        <source>%1: permission denied (on Linux, add the user to the dialout group), or the port is held by another program</source>
        <translation>%1: permission denied (on Linux, add the user to the dialout group), or the port is held by another program</translation>
    </message>
    <message>
        <source>%1: no such port</source>
        <translation>%1: no such port</translation>
    </message>
</context>
<context>
    <name>SerialPortMonitor</name>
    <message>
        <source>串口监视</source>
        <translation>Serial port monitor</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
</context>
<context>
    <name>SerialSetDialog</name>
    <message>
        <source>串口设置</source>
        <translation>Serial settings</translation>
    </message>
    <message>
        <source>选择串口</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>波特率</source>
        <translation>Baud rate</translation>
    </message>
    <message>
        <source>数据位</source>
        <translation>Data bits</translation>
    </message>
    <message>
        <source>校验位</source>
        <translation>Parity</translation>
    </message>
    <message>
        <source>停止位</source>
        <translation>Stop bits</translation>
    </message>
    <message>
        <source>流    控</source>
        <translation>Flow control</translation>
    </message>
    <message>
        <source>打开串口</source>
        <translation>Open port</translation>
    </message>
    <message>
        <source>刷新端口</source>
        <translation>Refresh ports</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>N/A</translation>
    </message>
    <message>
        <source>输入波特率</source>
        <translation>Enter baud rate</translation>
    </message>
    <message>
        <source>没有可用的串口。</source>
        <translation>No serial port available.</translation>
    </message>
    <message>
        <source>自定义波特率必须是1到%1之间的整数。</source>
        <translation>The custom baud rate must be an integer between 1 and %1.</translation>
    </message>
    <message>
        <source>关闭串口</source>
        <translation>Close port</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>控制器未通过串口连接。</source>
        <translation>The controller is not connected over a serial port.</translation>
    </message>
    <message>
        <source>控制器所在串口：%1</source>
        <translation>Controller's serial port: %1</translation>
    </message>
    <message>
        <source>控制器正在使用此串口：打开它会断开与控制器的连接。</source>
        <translation>The controller uses this port: opening it disconnects the controller.</translation>
    </message>
</context>
<context>
    <name>SimpleScreen</name>
    <message>
        <source>区域排列方式</source>
        <translation>Area arrangement</translation>
    </message>
    <message>
        <source>BNC口</source>
        <translation>BNC port</translation>
    </message>
</context>
<context>
    <name>StatusBarDialog</name>
    <message>
        <source>等待系统连接</source>
        <translation>Waiting for system connection</translation>
    </message>
    <message>
        <source>系统初始化</source>
        <translation>System initialising</translation>
    </message>
    <message>
        <source>板卡选择</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>重新连接</source>
        <translation>Reconnect</translation>
    </message>
    <message>
        <source>调试模式</source>
        <translation>Debug mode</translation>
    </message>
    <message>
        <source>串口连接：</source>
        <translation>Serial port:</translation>
    </message>
    <message>
        <source>网口连接：</source>
        <translation>Network port:</translation>
    </message>
    <message>
        <source>产品类型</source>
        <translation>Product type</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>分辨率：%1×%2</source>
        <translation>Resolution: %1×%2</translation>
    </message>
    <message>
        <source>刷新率：%1Hz</source>
        <translation>Refresh: %1 Hz</translation>
    </message>
</context>
<context>
    <name>StoredImageFrames</name>
    <message>
        <source>此编号没有预存画面。</source>
        <translation>No image is stored in this slot.</translation>
    </message>
    <message>
        <source>画面编号必须在%1到%2之间！</source>
        <translation>The image slot must be between %1 and %2!</translation>
    </message>
    <message>
        <source>画面尺寸无效：%1×%2</source>
        <translation>Invalid image size: %1×%2</translation>
    </message>
    <message>
        <source>画面太宽：一行%1像素超过一条指令能携带的长度！</source>
        <translation>The image is too wide: a row of %1 pixels is longer than one frame can carry!</translation>
    </message>
    <message>
        <source>分段大小必须在1到65535字节之间！</source>
        <translation>The segment size must be between 1 and 65535 bytes!</translation>
    </message>
    <message>
        <source>画面分段数超过65535！</source>
        <translation>The image needs more than 65535 sections!</translation>
    </message>
    <message>
        <source>画面信息长度错误：%1</source>
        <translation>The image header has the wrong length: %1</translation>
    </message>
    <message>
        <source>画面信息无效：%1</source>
        <translation>Invalid image header: %1</translation>
    </message>
    <message>
        <source>画面数据段数错误：收到%1段，应为%2段！</source>
        <translation>Wrong number of image sections: %1 received, %2 expected!</translation>
    </message>
    <message>
        <source>第%1段画面数据长度错误！</source>
        <translation>Image section %1 has the wrong length!</translation>
    </message>
</context>
<context>
    <name>StoredImagePage</name>
    <message>
        <source>选择图片</source>
        <translation>Choose picture</translation>
    </message>
    <message>
        <source>图片：</source>
        <translation>Picture:</translation>
    </message>
    <message>
        <source>预存设置</source>
        <translation>Stored image settings</translation>
    </message>
    <message>
        <source>取屏幕尺寸</source>
        <translation>Use the screen size</translation>
    </message>
    <message>
        <source>屏幕宽度：</source>
        <translation>Screen width:</translation>
    </message>
    <message>
        <source>屏幕高度：</source>
        <translation>Screen height:</translation>
    </message>
    <message>
        <source>画面编号：</source>
        <translation>Slot:</translation>
    </message>
    <message>
        <source>开机时显示</source>
        <translation>Show at start-up</translation>
    </message>
    <message>
        <source>输入信号丢失时显示</source>
        <translation>Show when the input signal is lost</translation>
    </message>
    <message>
        <source>发送到发送卡</source>
        <translation>Send to the sending card</translation>
    </message>
    <message>
        <source>图片文件(*.png *.jpg *.jpeg *.bmp)</source>
        <translation>Picture files (*.png *.jpg *.jpeg *.bmp)</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>屏幕连接中没有接收卡，请输入屏幕尺寸。</source>
        <translation>The screen connection has no receiving card; enter the screen size.</translation>
    </message>
    <message>
        <source>图片 %1×%2，发送时缩放为 %3×%4</source>
        <translation>Picture %1×%2, scaled to %3×%4 when sent</translation>
    </message>
    <message>
        <source>请先选择图片！</source>
        <translation>Choose a picture first!</translation>
    </message>
    <message>
        <source>正在发送预存画面%1。。。</source>
        <translation>Sending stored image %1...</translation>
    </message>
</context>
<context>
    <name>StoredImagePicture</name>
    <message>
        <source>无法读取图片文件（PNG、JPEG或BMP）：%1</source>
        <translation>Cannot read the picture (PNG, JPEG or BMP): %1</translation>
    </message>
    <message>
        <source>无法写入图片文件：%1</source>
        <translation>Cannot write the picture: %1</translation>
    </message>
</context>
<context>
    <name>SystemDetector</name>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>板卡</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>正在连接。。。</source>
        <translation>Connecting...</translation>
    </message>
    <message>
        <source> 等待连接 </source>
        <translation> Waiting for connection </translation>
    </message>
    <message>
        <source> 系统已连接 </source>
        <translation> System connected </translation>
    </message>
    <message>
        <source>串口未连接</source>
        <translation>Serial port not connected</translation>
    </message>
    <message>
        <source>系统连接</source>
        <translation>System connection</translation>
    </message>
    <message>
        <source>请先连接系统！</source>
        <translation>Please connect the system first!</translation>
    </message>
    <message>
        <source>没有连接任何板卡!</source>
        <translation>No board connected!</translation>
    </message>
    <message>
        <source>系统已连接板卡1~板卡</source>
        <translation>System connected to boards 1~</translation>
    </message>
    <message>
        <source>系统已连接！</source>
        <translation>System connected!</translation>
    </message>
    <message>
        <source>通信状态</source>
        <translation>Communication state</translation>
    </message>
    <message>
        <source>网络未连接</source>
        <translation>Network not connected</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
</context>
<context>
    <name>TextFileCheck</name>
    <message>
        <source>无法读取文件%1</source>
        <translation>Cannot read the file %1</translation>
    </message>
    <message>
        <source>文件不是UTF-8编码：%1</source>
        <translation>The file is not UTF-8 encoded: %1</translation>
    </message>
</context>
<context>
    <name>TransferClock</name>
    <message>
        <source>剩余时间：</source>
        <translation>Time left: </translation>
    </message>
</context>
<context>
    <name>UpgradeDialogBase</name>
    <message>
        <source>升级文件</source>
        <translation>Upgrade file</translation>
    </message>
    <message>
        <source>升级文件：</source>
        <translation>Upgrade file:</translation>
    </message>
    <message>
        <source>浏览...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>文件大小（字节）：</source>
        <translation>File size (bytes):</translation>
    </message>
    <message>
        <source>创建时间：</source>
        <translation>Created:</translation>
    </message>
    <message>
        <source>修改时间：</source>
        <translation>Modified:</translation>
    </message>
    <message>
        <source>最后读取时间：</source>
        <translation>Last read:</translation>
    </message>
    <message>
        <source>分段数：</source>
        <translation>Segments:</translation>
    </message>
    <message>
        <source>最后一段长度（字节）：</source>
        <translation>Last segment length (bytes):</translation>
    </message>
    <message>
        <source>升级对象</source>
        <translation>Upgrade target</translation>
    </message>
    <message>
        <source>发送卡</source>
        <translation>Sending card</translation>
    </message>
    <message>
        <source>接收卡</source>
        <translation>Receiving card</translation>
    </message>
    <message>
        <source>直连升级</source>
        <translation>Direct upgrade</translation>
    </message>
    <message>
        <source>分段大小（字节）：</source>
        <translation>Segment size (bytes):</translation>
    </message>
    <message>
        <source>文件更新后自动升级</source>
        <translation>Upgrade automatically when the file changes</translation>
    </message>
    <message>
        <source>开始升级</source>
        <translation>Start upgrade</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>请先重新连接系统获取板卡数量再进行程序升级!</source>
        <translation>Please reconnect the system to obtain the board count before upgrading!</translation>
    </message>
    <message>
        <source>打开硬件升级文件</source>
        <translation>Open hardware upgrade file</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>程序升级完成！</source>
        <translation>Upgrade complete!</translation>
    </message>
    <message>
        <source>程序升级失败！</source>
        <translation>Upgrade failed!</translation>
    </message>
    <message>
        <source>所有接收卡</source>
        <translation>all receiving cards</translation>
    </message>
    <message>
        <source>即将用文件“%1”升级%2的%3程序，升级期间板卡将复位。
确定要开始升级吗？</source>
        <translation>The %3 program of %2 will be upgraded with the file "%1"; the cards reset during the upgrade.
Start the upgrade?</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>UpgradeFrames</name>
    <message>
        <source>分段大小必须在1到65535字节之间！</source>
        <translation>The segment size must be between 1 and 65535 bytes!</translation>
    </message>
    <message>
        <source>升级文件分段数超过65535，请加大分段大小后再升级！</source>
        <translation>The upgrade file has more than 65535 segments, please increase the segment size and upgrade again!</translation>
    </message>
</context>
<context>
    <name>UpgradeRunner</name>
    <message>
        <source>正在发送其他指令，请稍后再进行程序升级！</source>
        <translation>Other commands are being sent, please upgrade later!</translation>
    </message>
    <message>
        <source>程序升级完成！</source>
        <translation>Upgrade complete!</translation>
    </message>
    <message>
        <source>正在等待MCU复位。。。</source>
        <translation>Waiting for the MCU to reset...</translation>
    </message>
    <message>
        <source>正在等待FPGA复位。。。</source>
        <translation>Waiting for the FPGA to reset...</translation>
    </message>
    <message>
        <source>正在等待MCU复位，请勿进行其他操作!</source>
        <translation>Waiting for the MCU to reset, please do not perform other operations!</translation>
    </message>
    <message>
        <source>正在等待FPGA复位，请勿进行其他操作!</source>
        <translation>Waiting for the FPGA to reset, please do not perform other operations!</translation>
    </message>
    <message>
        <source>重新连接系统失败！</source>
        <translation>Failed to reconnect the system!</translation>
    </message>
    <message>
        <source>重新连接系统。。。</source>
        <translation>Reconnecting the system...</translation>
    </message>
    <message>
        <source>重新连接系统成功！</source>
        <translation>System reconnected successfully!</translation>
    </message>
    <message>
        <source>连接系统失败，自动重新连接。。。</source>
        <translation>Failed to connect the system, reconnecting automatically...</translation>
    </message>
    <message>
        <source>硬件升级失败！请重新打开串口。</source>
        <translation>Hardware upgrade failed! Please reopen the serial port.</translation>
    </message>
    <message>
        <source>ACK:0x%1 共%2条</source>
        <translation>ACK:0x%1 ×%2</translation>
    </message>
    <message>
        <source>程序升级失败！板卡拒绝了%1条指令（%2），首条为第%3条指令（指令编码:%4）。</source>
        <translation>Upgrade failed! The cards refused %1 commands (%2); the first was command %3 (code %4).</translation>
    </message>
    <message>
        <source>正在等待MCU复位，还剩%1秒。。。</source>
        <translation>Waiting for the MCU to reset, %1 s left...</translation>
    </message>
    <message>
        <source>正在等待FPGA复位，还剩%1秒。。。</source>
        <translation>Waiting for the FPGA to reset, %1 s left...</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>程序升级</source>
        <translation>Program upgrade</translation>
    </message>
</context>
<context>
    <name>VersionReader</name>
    <message>
        <source>未接受到数据</source>
        <translation>No data received</translation>
    </message>
    <message>
        <source>返回软件版本数据不正确</source>
        <translation>Software version data returned is incorrect</translation>
    </message>
</context>
<context>
    <name>VersionRecord</name>
    <message>
        <source>Unicode编码错误</source>
        <translation>Unicode encoding error</translation>
    </message>
    <message>
        <source>板卡</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>,FPGA版本:</source>
        <translation>,FPGA version:</translation>
    </message>
    <message>
        <source>MCU版本:</source>
        <translation>MCU version:</translation>
    </message>
    <message>
        <source>当前板卡没有有效箱体信息！</source>
        <translation>The current board has no valid cabinet information!</translation>
    </message>
    <message>
        <source>箱体信息如下：</source>
        <translation>Cabinet information:</translation>
    </message>
    <message>
        <source>类型：</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>箱体ID：</source>
        <translation>Cabinet ID:</translation>
    </message>
    <message>
        <source>像素列数：</source>
        <translation>Pixel columns:</translation>
    </message>
    <message>
        <source>像素行数：</source>
        <translation>Pixel rows:</translation>
    </message>
</context>
<context>
    <name>WaitDialog</name>
    <message>
        <source>请稍候</source>
        <translation>Please wait</translation>
    </message>
</context>
<context>
    <name>WallBncScreen</name>
    <message>
        <source>%1中没有BNC口上的单元格</source>
        <translation>%1 has no cells on a BNC port</translation>
    </message>
    <message>
        <source>BNC口切割表不能从屏体读回</source>
        <translation>the BNC cutting tables cannot be read back from the wall</translation>
    </message>
    <message>
        <source>已写入，未校验：BNC口切割表不能读回</source>
        <translation>written, not verified: the BNC cutting tables cannot be read back</translation>
    </message>
    <message>
        <source>未比较：BNC口切割表不能读回</source>
        <translation>not compared: the BNC cutting tables cannot be read back</translation>
    </message>
</context>
<context>
    <name>WallDiff</name>
    <message>
        <source>%1：备份中没有</source>
        <translation>%1: not in the backup</translation>
    </message>
    <message>
        <source>未能从屏体读取</source>
        <translation>not read from the wall</translation>
    </message>
    <message>
        <source>%1：%2：备份 %3，屏体 %4</source>
        <translation>%1: %2: backup %3, wall %4</translation>
    </message>
    <message>
        <source>（无）</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>%1不存在</source>
        <translation>%1 does not exist</translation>
    </message>
    <message>
        <source>不能读取%1</source>
        <translation>cannot read %1</translation>
    </message>
    <message>
        <source>%1不是JSON对象</source>
        <translation>%1 is not a JSON object</translation>
    </message>
    <message>
        <source>%1不是可读的INI文件</source>
        <translation>%1 is not a readable INI file</translation>
    </message>
</context>
<context>
    <name>WallManifest</name>
    <message>
        <source>清单不是JSON对象（%1）</source>
        <translation>the manifest is not a JSON object (%1)</translation>
    </message>
    <message>
        <source>清单没有整数的"format"</source>
        <translation>the manifest has no whole-number "format"</translation>
    </message>
    <message>
        <source>清单的格式为%1，本程序只能读取格式%2</source>
        <translation>the manifest has format %1; this program reads format %2 only</translation>
    </message>
    <message>
        <source>清单的"boardCount"不是1..254之间的数</source>
        <translation>the manifest's "boardCount" is not a number 1..254</translation>
    </message>
    <message>
        <source>清单没有"files"列表</source>
        <translation>the manifest has no "files" list</translation>
    </message>
    <message>
        <source>清单的第%1个文件</source>
        <translation>file %1 of the manifest</translation>
    </message>
    <message>
        <source>%1没有文件夹内的路径</source>
        <translation>%1 has no path inside the folder</translation>
    </message>
    <message>
        <source>%1（%2）的部分'%3'未知</source>
        <translation>%1 (%2) names an unknown part '%3'</translation>
    </message>
    <message>
        <source>%1（%2）的板卡不在1..%3之间</source>
        <translation>%1 (%2) has a board outside 1..%3</translation>
    </message>
    <message>
        <source>%1（%2）不在%3应在的位置（%4）</source>
        <translation>%1 (%2) is not where %3 belongs (%4)</translation>
    </message>
    <message>
        <source>%1（%2）列出了两次</source>
        <translation>%1 (%2) is listed twice</translation>
    </message>
    <message>
        <source>%1（%2）没有64位小写十六进制的SHA-256</source>
        <translation>%1 (%2) has no SHA-256 of 64 lower-case hex digits</translation>
    </message>
    <message>
        <source>%1中没有可读的%2，不是整屏备份文件夹</source>
        <translation>%1 has no readable %2; not a wall backup folder</translation>
    </message>
    <message>
        <source>%1太大，不是清单</source>
        <translation>%1 is too large to be a manifest</translation>
    </message>
    <message>
        <source>不能写入%1：%2</source>
        <translation>cannot write %1: %2</translation>
    </message>
    <message>
        <source>%1缺失</source>
        <translation>%1 is missing</translation>
    </message>
    <message>
        <source>%1在备份后已被修改（SHA-256 %2，清单 %3）</source>
        <translation>%1 has changed since the backup (SHA-256 %2, manifest %3)</translation>
    </message>
    <message>
        <source>不可读</source>
        <translation>unreadable</translation>
    </message>
    <message>
        <source>清单的"product"为%1，本程序只认识"hdmi"和"bnc"</source>
        <translation>the manifest's "product" is %1; this program knows "hdmi" and "bnc"</translation>
    </message>
    <message>
        <source>非文本</source>
        <translation>not a text</translation>
    </message>
    <message>
        <source>备份取自%1产品，当前产品类型为%2</source>
        <translation>the backup was taken on a %1 product, the current product type is %2</translation>
    </message>
</context>
<context>
    <name>WallPainter</name>
    <message>
        <source>无法按“%1”的扩展名保存图片：请用 .png 或 .svg。</source>
        <translation>Cannot save a picture by the extension of "%1": use .png or .svg.</translation>
    </message>
    <message>
        <source>无法写入文件“%1”：%2</source>
        <translation>Cannot write the file "%1": %2</translation>
    </message>
    <message>
        <source>图片太大（%1 × %2 像素），内存不足。</source>
        <translation>The picture is too big (%1 × %2 pixels) for the memory.</translation>
    </message>
</context>
<context>
    <name>WallParts</name>
    <message>
        <source>板卡%1 %2</source>
        <translation>board %1 %2</translation>
    </message>
</context>
<context>
    <name>WallPicture</name>
    <message>
        <source>屏体连接图：总大小 %1 × %2 像素，起点 (%3, %4)，接收卡 %5 张</source>
        <translation>Screen connection picture: total size %1 × %2 pixels, start (%3, %4), %5 receiving cards</translation>
    </message>
    <message>
        <source>屏体连接图：没有接收卡</source>
        <translation>Screen connection picture: no receiving cards</translation>
    </message>
    <message>
        <source>起点：%1, %2</source>
        <translation>Start: %1, %2</translation>
    </message>
</context>
<context>
    <name>WallReader</name>
    <message>
        <source>正在读取%1</source>
        <translation>reading %1</translation>
    </message>
    <message>
        <source>未能保存</source>
        <translation>not saved</translation>
    </message>
    <message>
        <source>%1：使用固定Gamma，无表可存</source>
        <translation>%1: a fixed gamma is in use; no table to keep</translation>
    </message>
    <message>
        <source>版本记录只能通过串口读取</source>
        <translation>the version record is read over the serial link only</translation>
    </message>
    <message>
        <source>没有版本记录</source>
        <translation>no version record</translation>
    </message>
    <message>
        <source>%1未能写入：%2</source>
        <translation>%1 not written: %2</translation>
    </message>
    <message>
        <source>不能写入%1：%2</source>
        <translation>cannot write %1: %2</translation>
    </message>
    <message>
        <source>%1未能读取：%2</source>
        <translation>%1 not read: %2</translation>
    </message>
    <message>
        <source>系统没有再次应答，其余部分将无法读取</source>
        <translation>the system did not answer again; the remaining parts will fail</translation>
    </message>
    <message>
        <source>不能读取%1：%2</source>
        <translation>cannot read %1: %2</translation>
    </message>
    <message>
        <source>screen：取自%1（%2）</source>
        <translation>screen: taken from %1 (%2)</translation>
    </message>
</context>
<context>
    <name>WallRestore</name>
    <message>
        <source>文件夹与其清单不符，未写入任何内容：
  </source>
        <translation>the folder does not match its manifest; nothing written:
  </translation>
    </message>
    <message>
        <source>%1（%2）：%3；未写入任何内容</source>
        <translation>%1 (%2): %3; nothing written</translation>
    </message>
    <message>
        <source>备份中没有所要求的部分，未写入任何内容</source>
        <translation>the backup holds none of the parts asked for; nothing written</translation>
    </message>
    <message>
        <source>%1：%2条指令</source>
        <translation>%1: %2 frames</translation>
    </message>
    <message>
        <source>  未包含：%1</source>
        <translation>  left out: %1</translation>
    </message>
    <message>
        <source>写入已中止：%1</source>
        <translation>writing was aborted: %1</translation>
    </message>
    <message>
        <source>正在写入%1（%2条指令）</source>
        <translation>writing %1 (%2 frames)</translation>
    </message>
    <message>
        <source>无法创建读回用的临时文件夹</source>
        <translation>no temporary folder for the read back</translation>
    </message>
    <message>
        <source>正在读回已写入的内容</source>
        <translation>reading back what was written</translation>
    </message>
    <message>
        <source>写入后的读回失败</source>
        <translation>the read back after writing failed</translation>
    </message>
    <message>
        <source>读回与备份不一致</source>
        <translation>the read back differs from the backup</translation>
    </message>
    <message>
        <source>%1；未写入任何内容</source>
        <translation>%1; nothing written</translation>
    </message>
    <message>
        <source>恢复整屏</source>
        <translation>Restore wall</translation>
    </message>
</context>
<context>
    <name>WizardFrames</name>
    <message>
        <source>整个模块均匀点亮</source>
        <translation>The whole module lights evenly</translation>
    </message>
    <message>
        <source>模块部分点亮</source>
        <translation>Part of the module lights</translation>
    </message>
    <message>
        <source>模块不亮</source>
        <translation>The module stays dark</translation>
    </message>
    <message>
        <source>红</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>绿</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>蓝</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>白</source>
        <translation>White</translation>
    </message>
    <message>
        <source>不亮</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>走点未完成</source>
        <translation>Point walking is not finished</translation>
    </message>
</context>
<context>
    <name>WizardStepDialog</name>
    <message>
        <source>上一步</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>是否确认退出智能设置</source>
        <translation>Really leave smart setting?</translation>
    </message>
</context>
<context>
    <name>XSPPZDialog</name>
    <message>
        <source>显示配置</source>
        <translation>Display Configuration</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>当前端口：未连接</source>
        <translation>Port: not connected</translation>
    </message>
    <message>
        <source>当前端口：%1</source>
        <translation>Port: %1</translation>
    </message>
    <message>
        <source>亮度：%1  红：%2  绿：%3  蓝：%4</source>
        <translation>Brightness: %1  Red: %2  Green: %3  Blue: %4</translation>
    </message>
</context>
<context>
    <name>XSPPZForm</name>
    <message>
        <source>接收卡</source>
        <translation>Receiving card</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>发送到板卡</source>
        <translation>Send to card</translation>
    </message>
    <message>
        <source>模块配置</source>
        <translation>Module configuration</translation>
    </message>
    <message>
        <source>指令固化</source>
        <translation>Solidify commands</translation>
    </message>
    <message>
        <source>板卡初始化</source>
        <translation>Card initialisation</translation>
    </message>
    <message>
        <source>从板卡读取</source>
        <translation>Read from card</translation>
    </message>
    <message>
        <source>保存到文件</source>
        <translation>Save to file</translation>
    </message>
    <message>
        <source>从文件载入</source>
        <translation>Load from file</translation>
    </message>
    <message>
        <source>正在固化参数。。。</source>
        <translation>Solidifying parameters...</translation>
    </message>
    <message>
        <source>出厂设置</source>
        <translation>Factory settings</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>通信测试</source>
        <translation>Communication test</translation>
    </message>
    <message>
        <source>产品参数</source>
        <translation>Product parameters</translation>
    </message>
    <message>
        <source>板卡未返回芯片类型</source>
        <translation>the card did not return its chip type</translation>
    </message>
    <message>
        <source>板卡芯片类型未知</source>
        <translation>the card's chip type is unknown</translation>
    </message>
    <message>
        <source>保存失败：%1</source>
        <translation>Saving failed: %1</translation>
    </message>
    <message>
        <source>已保存到文件：%1</source>
        <translation>Saved to file: %1</translation>
    </message>
    <message>
        <source>已从文件载入：%1</source>
        <translation>Loaded from file: %1</translation>
    </message>
    <message>
        <source>载入失败：%1</source>
        <translation>Loading failed: %1</translation>
    </message>
    <message>
        <source>正在发送其他指令，请稍后再试！</source>
        <translation>Other commands are being sent; please try again later!</translation>
    </message>
    <message>
        <source>%1！</source>
        <translation>%1!</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>所有接收卡</source>
        <translation>all receiving cards</translation>
    </message>
    <message>
        <source>所有板卡</source>
        <translation>all boards</translation>
    </message>
    <message>
        <source>固化会把当前参数写入%1的Flash，断电后仍然保留。
确定要固化吗？</source>
        <translation>Solidifying writes the current parameters into the flash of %1, where they stay after power-off.
Solidify now?</translation>
    </message>
    <message>
        <source>板卡初始化会复位%1的参数。
确定要初始化吗？</source>
        <translation>Card initialisation resets the parameters of %1.
Initialise now?</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>正在发送到板卡。。。</source>
        <translation>Sending to the cards...</translation>
    </message>
    <message>
        <source>正在发送模块配置。。。</source>
        <translation>Sending the module configuration...</translation>
    </message>
    <message>
        <source>正在设置参数。。。</source>
        <translation>Setting the parameter...</translation>
    </message>
    <message>
        <source>正在初始化板卡。。。</source>
        <translation>Initialising the cards...</translation>
    </message>
    <message>
        <source>正在从板卡读取。。。</source>
        <translation>Reading from the cards...</translation>
    </message>
    <message>
        <source>正在发送板卡配置数据。。。</source>
        <translation>Sending board configuration data...</translation>
    </message>
    <message>
        <source>发送到板卡完成！</source>
        <translation>Sent to the cards!</translation>
    </message>
    <message>
        <source>模块配置发送完成！</source>
        <translation>Module configuration sent!</translation>
    </message>
    <message>
        <source>参数设置完成！</source>
        <translation>Parameter set!</translation>
    </message>
    <message>
        <source>参数固化完成！</source>
        <translation>Parameters solidified!</translation>
    </message>
    <message>
        <source>板卡初始化完成！</source>
        <translation>Card initialisation done!</translation>
    </message>
    <message>
        <source>从板卡读取完成！</source>
        <translation>Read from the cards!</translation>
    </message>
    <message>
        <source>板卡配置数据发送完成！</source>
        <translation>Card configuration data sent!</translation>
    </message>
    <message>
        <source>发送到板卡失败</source>
        <translation>Sending to the cards failed</translation>
    </message>
    <message>
        <source>模块配置发送失败</source>
        <translation>Sending the module configuration failed</translation>
    </message>
    <message>
        <source>参数设置失败</source>
        <translation>Setting the parameter failed</translation>
    </message>
    <message>
        <source>参数固化失败</source>
        <translation>Solidifying failed</translation>
    </message>
    <message>
        <source>板卡初始化失败</source>
        <translation>Card initialisation failed</translation>
    </message>
    <message>
        <source>从板卡读取失败</source>
        <translation>Reading from the cards failed</translation>
    </message>
    <message>
        <source>板卡配置数据发送失败</source>
        <translation>Sending the card configuration data failed</translation>
    </message>
    <message>
        <source>从接收卡回读</source>
        <translation>Read from one card</translation>
    </message>
    <message>
        <source>发送到接收卡</source>
        <translation>Send to one card</translation>
    </message>
    <message>
        <source>发送参数到接收卡成功！</source>
        <translation>Parameters sent to the receiving card!</translation>
    </message>
    <message>
        <source>从接收卡回读信息成功！</source>
        <translation>Information read back from the receiving card!</translation>
    </message>
    <message>
        <source>从接收卡回读信息失败！</source>
        <translation>Reading back from the receiving card failed!</translation>
    </message>
    <message>
        <source>发送参数到接收卡失败！</source>
        <translation>Sending parameters to the receiving card failed!</translation>
    </message>
    <message>
        <source>扩展属性</source>
        <translation>Extended attributes</translation>
    </message>
    <message>
        <source>当前模组芯片没有扩展属性。</source>
        <translation>The chosen module chip has no extended attributes.</translation>
    </message>
</context>
<context>
    <name>ZNSXForm</name>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>是否将灯板信息保存到灯箱库？</source>
        <translation>Save the board information into the cabinet library?</translation>
    </message>
    <message>
        <source>智能设置选择</source>
        <translation>Smart setting choice</translation>
    </message>
    <message>
        <source>选项1：智能设置点亮灯板</source>
        <translation>Option 1: smart setting, lighting the board</translation>
    </message>
    <message>
        <source>选项2：从文件载入灯板信息</source>
        <translation>Option 2: load board information from a file</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>文件路径：</source>
        <translation>File path:</translation>
    </message>
    <message>
        <source>选项3：从灯箱库选择灯板</source>
        <translation>Option 3: choose a board from the cabinet library</translation>
    </message>
    <message>
        <source>选择灯板</source>
        <translation>Choose board</translation>
    </message>
    <message>
        <source>查看灯板</source>
        <translation>View boards</translation>
    </message>
    <message>
        <source>灯箱库路径：</source>
        <translation>Cabinet library path:</translation>
    </message>
    <message>
        <source>所选灯板：</source>
        <translation>Selected board:</translation>
    </message>
    <message>
        <source>灯板名字</source>
        <translation>Board name</translation>
    </message>
    <message>
        <source>芯片</source>
        <translation>Chip</translation>
    </message>
    <message>
        <source>尺寸</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>扫描方式</source>
        <translation>Scan</translation>
    </message>
    <message>
        <source>（1）选项1，下一步进入智能设置。</source>
        <translation>(1) Option 1: Next enters smart setting.</translation>
    </message>
    <message>
        <source>（2）选项2或3，载入灯板信息到软件。</source>
        <translation>(2) Option 2 or 3: load the board information into the program.</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>载入灯板信息</source>
        <translation>Load board information</translation>
    </message>
    <message>
        <source>灯箱库路径不存在：%1</source>
        <translation>The cabinet library folder does not exist: %1</translation>
    </message>
    <message>
        <source>请先在灯箱库中选择灯板</source>
        <translation>Choose a board in the cabinet library first</translation>
    </message>
    <message>
        <source>请先选择灯板文件</source>
        <translation>Choose a board file first</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>灯板信息已载入，可调节性能参数并发送！</source>
        <translation>Board information loaded; performance parameters can be adjusted and sent!</translation>
    </message>
</context>
</TS>